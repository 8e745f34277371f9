#pragma once
// A button showing one frame of a sprite's action, centred on itself; with
// the animate flag it steps one frame each time it is drawn. Presses and
// moves go on to the top-level window, so a sprite button never shows a
// hover state of its own.
#include <string>

#include "ui/controls/ui_button.h"

class CActRes;
class CSprRes;
struct CActLayer;
struct CActMotion;
struct CSprImage;

class UISpriteButton : public UIButton {
public:
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    // "name.ext": the sprite "name.spr" and the action "name.act". A name
    // shorter than its three-letter extension changes nothing.
    void SetSprActName(const char* fileName);
    void SetActName(const char* name);
    // The drawn size of the first layer's image of that motion; 0 when the
    // files or the motion or the image are not there.
    int GetFrameWidth(int action, int frame);
    int GetFrameHeight(int action, int frame);

    int m_actionIndex = 0;
    int m_frameIndex = 0;
    int m_animate = 0;
    std::string m_sprName = ".spr";
    std::string m_actName = ".act";

private:
    // The action and the sprite file; false unless both are there.
    bool LoadFiles(CActRes** act, CSprRes** sprite) const;
    // The first layer's image of the motion, or null.
    const CSprImage* FirstImage(int action, int frame);
    // Draws the layers; false when a layer without an image ends the motion.
    bool DrawLayers(const CActMotion& motion, const CSprRes& sprite);
    void DrawImage(const CSprRes& sprite, const CSprImage& image, const CActLayer& layer, int left, int top);
    void AdvanceFrame(const CActRes& action);
};
