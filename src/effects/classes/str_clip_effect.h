#pragma once
// A clip over a point or an actor: potion and fruit flashes, some skill
// animations, and the status decorations that stay over a character's head
// while the status lasts. The id chooses the clip (str_clip_table.h). A clip
// that plays once ends the effect in the step after its last frame; a
// looping one runs while its owner is there. A decoration is lifted to its
// owner's head and hidden while the owner is.
#include <string>

#include "effects/effect.h"

class CEZ2STRParticle;
struct StrClipRow;

class CEZ2STREffect final : public CEffect {
public:
    static constexpr float kAboveOwner = -80.0f;  // screen pixels: the clip's centre over the point

    CEZ2STREffect() : CEffect(-1) {}
    ~CEZ2STREffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override;

    // Moves the particle to its owner's head (decorations only); true when
    // it moved it.
    bool AdjustToOwner(CEZ2STRParticle& particle);
    bool IsOwnerBound() const;

    CEZ2STRParticle* m_strParticle = nullptr;

private:
    const StrClipRow* m_clip = nullptr;
    bool m_clipMissing = false;
};
