// What screens and shell code ask of the tutorial manager: start, advance and end guides, read
// which guide runs and at which step, and the ingredient the shortage guides work on. The manager
// in game/tutorial implements it and the hub registers it; code below the tutorials reaches it
// only through here. Without a manager registered, current() is one that runs nothing.
#pragma once

class Guide {
public:
    virtual ~Guide() = default;

    // The manager in use (one that runs nothing when none is registered).
    static Guide& current();
    // Makes guide the one in use (null: none).
    static void setCurrent(Guide* guide);
    // Forgets guide if it is the one in use.
    static void forget(const Guide* guide);

    // Starts guide id at step 1 unless its "normalGuide_%d" key marks it done.
    virtual void beginGuide(int id) = 0;
    // Starts the map guide 10000 + level once per level ("mapGuide_%d").
    virtual void mapGuide(int level) = 0;
    // Runs the next step of the running guide; nothing while none runs.
    virtual void nextGuide() = 0;
    // Advances only when guide id runs, its current step waits for a screen's event and (step >
    // 0) is that step: the screens' guarded advance, so one guide's event never moves another.
    virtual void nextGuideIf(int id, int step = 0) = 0;
    // Ends guide id (when it runs, and at that step when step > 0) with its dialog and pause:
    // the screens' way out when the event a guide waits for cannot come.
    virtual void endGuideIf(int id, int step = 0) = 0;
    // Ends whatever runs: overlay removed, tutorial flag off, id -1, step 0.
    virtual void clear() = 0;
    // The current guide's id, -1 for none.
    virtual int getGuidelevel() const = 0;
    // The current step, counted from 1 (0 after clear).
    virtual int getStep() const = 0;
    // Whether a guide runs (also guide 1's trailing state after its end).
    virtual bool isActive() const = 0;
    // Sets the running flag (the level screen ends guide 1's trailing state).
    virtual void setActive(bool on) = 0;
    // The ingredient the shortage guides 1003 and 1006 work on.
    virtual int getShiCaiID() const = 0;
    virtual void setShiCaiID(int id) = 0;
    // The friends screen's list arrived holding a friend while the friends guide runs (a
    // manager without that guide ignores it).
    virtual void setHasFriends(bool) {}
};
