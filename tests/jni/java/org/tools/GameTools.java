package org.tools;

import org.huoguo.test.Calls;

// The help page.
public final class GameTools {
    private GameTools() {}

    public static void OpenKuaiWen() { Calls.add("OpenKuaiWen"); }
}
