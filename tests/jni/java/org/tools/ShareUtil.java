package org.tools;

import org.huoguo.test.Calls;

// Sharing.
public final class ShareUtil {
    private ShareUtil() {}

    public static void sendMsg(int kind, String text) { Calls.add("sendMsg " + kind + " " + text); }
}
