package org.huoguo.engine;

import org.huoguo.test.Calls;

// The engine's support class with the game's additions, answering fixed device values.
public final class EngineHelper {
    private EngineHelper() {}

    public static boolean isConnect() {
        Calls.add("isConnect");
        return true;
    }

    public static int getVersionCode() {
        Calls.maybeThrow("getVersionCode");
        return 17;
    }

    public static String getVersionName() { return Calls.text("2.0.1"); }

    public static String getApplicationName() { return Calls.text("火锅店"); }

    public static String getManifestInfo(String key, String fallback) {
        Calls.add("getManifestInfo " + key + " " + fallback);
        return Calls.text(key);
    }

    public static void contenturl(String url) { Calls.add("contenturl " + url); }
}
