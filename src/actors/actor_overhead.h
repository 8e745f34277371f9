// The overhead windows and status decorations of CGameActor: its members
// and the data they keep, a block of the class body (game_actor.h includes
// it there, so it includes nothing itself).
// actor_overhead_balloons.cpp: balloons, progress bar, hit-point gauge.
// actor_overhead_effects.cpp: aura, glows, orbs, missiles, party marker.
// actor_overhead_hits.cpp: queued hits and their combat lines.
public:
    // Each step: places the chat balloon (closed 5000 ms after m_chatTime),
    // the name balloons and the progress bar (closed after its end) over the
    // actor's screen point. Nothing without a game mode.
    void UpdateBalloons();
    // Each step: shows and places the hit-point gauge, or hides it.
    void UpdateHpGauge();
    // Asks the message handler for the aura of the actor's job at its
    // maximum level (messages 125, 146, 147); otherwise none is wanted.
    void ShowMaxLevelAura();
    // Message 109 for every aura effect: seven with the actor as sender (the
    // manager's own effects), eleven without.
    void RemoveMaxLevelAura();
    // Each step: the glows of effect-state bits 0 and 13, one shared counter.
    void ProcessStatusGlows();
    // Marker orb slot 0..4: `on` 1 shows the orb of `kind`, else removes one.
    void SetOrbSlot(int index, int on, int kind);
    void ClearOrbSlots(int kind);
    // The elemental orb of kind 1..5 with `count` orbs (other kinds none).
    void SetElementOrb(int kind, int count);
    // The visible missile of an attack by the actor's job, if it has one.
    void ShootMissile(int32_t targetId, float speed);
    // Each step: delivers the due hit records in list order, each with its
    // combat line when the user or the party is concerned.
    void ProcessDelayedMsgs();
    // Only those of them due by `dueBy` (and by the hit clock): a fast play
    // shows the hits of several actors that fell due in one frame by their
    // due times, one moment at a time.
    void ProcessDelayedMsgsDueBy(uint32_t dueBy);
    // Effect 160 over a party member on maps of map-kind flag 0 or 3.
    void ShowPartyMarker(int32_t id);

    UIWindow* m_chatBalloon = nullptr;
    UIWindow* m_nameBalloon = nullptr;
    UIWindow* m_nameBalloon2 = nullptr;
    UIRechargeGage* m_progressBar = nullptr;
    UIWindow* m_nameBalloon3 = nullptr;
    uint32_t m_chatTime = 0;  // when the chat balloon was shown
    int m_chatWidth = 0;      // the chat balloon's width
    int m_chatLift = 0;       // and its extra lift, in pixels
    uint32_t m_progressEndTime = 0;
    uint32_t m_progressStartTime = 0;
    UIPcGage* m_hpGauge = nullptr;  // a monster's gauge, or null
    int m_auraWanted = 0;
    uint8_t m_auraShown = 0;  // 99 while the aura is shown
    int m_glowCounter = 3600;
    int m_orbSlots[5] = {};
    int m_orbKind = 0;
    int m_orbCount = 0;
    std::list<DELAYED_ACTOR_MSG> m_delayedMsgs;  // in arrival order
