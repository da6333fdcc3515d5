// The channel-aggregation SDK's push plug-in; every call does nothing without it.
#pragma once

class Push {
public:
    // The process-wide instance.
    static Push* getInstance();

    // Starts push, listening to the plug-in's reports.
    void startPush();
    // A report of the push plug-in (any thread): only its code is written out, never the message.
    static void onActionResult(int code);
};
