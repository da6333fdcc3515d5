package org.huoguo.test;

// What the test's Java classes were asked, one line a call, and how they are to answer.
public final class Calls {
    private static final StringBuilder calls = new StringBuilder();
    private static String mode = "";

    private Calls() {}

    public static synchronized void add(String call) {
        if (calls.length() > 0) calls.append('\n');
        calls.append(call);
    }

    // The calls so far, then forgets them.
    public static synchronized String take() {
        String all = calls.toString();
        calls.setLength(0);
        return all;
    }

    // "" answers normally, "throw" throws, "null" answers null texts.
    public static synchronized void setMode(String m) { mode = m; }

    public static synchronized String mode() { return mode; }

    // Throws when the mode says so.
    public static void maybeThrow(String where) {
        if (mode().equals("throw")) throw new IllegalStateException("thrown by " + where);
    }

    // The text, or null when the mode says so.
    public static String text(String value) { return mode().equals("null") ? null : value; }
}
