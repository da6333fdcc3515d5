package org.pay;

import org.huoguo.test.Calls;

// The channel side: its name, logins, exit and role report, and the game's natives, which it
// calls from a thread of its own as a channel SDK does.
public final class SDKPay {
    private SDKPay() {}

    public static native void nativeLogin(int code, String a, String b);
    public static native void nativeToBegin();
    public static native String nativeGetUserID();
    public static native String nativeGetToken();
    public static native void nativeSetMusic(boolean on);
    public static native String nativeGetNetIP();

    public static String getChannelName() { return Calls.text("kupai"); }

    public static void sdkLogin() {
        Calls.add("sdkLogin");
        Calls.maybeThrow("sdkLogin");
    }

    public static void sdkLogin2() { Calls.add("sdkLogin2"); }

    public static void sdkExit() { Calls.add("sdkExit"); }

    public static void submit(String roleId, String roleName, int level, int treeTime) {
        Calls.add("submit " + roleId + " " + roleName + " " + level + " " + treeTime);
    }

    // Reports a login result from a new thread and waits for it.
    public static void loginFromThread(int code, String a, String b) throws InterruptedException {
        Thread t = new Thread(() -> nativeLogin(code, a, b));
        t.start();
        t.join();
    }

    // The natives' answers, read on a new thread: user id, token and address, joined by "|".
    public static String readFromThread() throws InterruptedException {
        String[] out = new String[1];
        Thread t = new Thread(() -> out[0] = nativeGetUserID() + "|" + nativeGetToken() + "|" + nativeGetNetIP());
        t.start();
        t.join();
        return out[0];
    }

    // Returns to the title and switches the music off, from a new thread.
    public static void toBeginAndMuteFromThread() throws InterruptedException {
        Thread t = new Thread(() -> {
            nativeToBegin();
            nativeSetMusic(false);
        });
        t.start();
        t.join();
    }
}
