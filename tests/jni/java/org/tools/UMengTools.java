package org.tools;

import org.huoguo.test.Calls;

// Analytics: each event is recorded.
public final class UMengTools {
    private UMengTools() {}

    public static void clickAgentOnEvent(String id, String label) {
        Calls.maybeThrow("clickAgentOnEvent");
        Calls.add("event " + id + " " + label);
    }

    public static void UMstartLevel(String label) { Calls.add("start " + label); }

    public static void UMfailLevel(String label) { Calls.add("fail " + label); }

    public static void UMfinishLevel(String label) { Calls.add("finish " + label); }

    public static void UMpay(int money, int diamonds, int source) {
        Calls.add("pay " + money + " " + diamonds + " " + source);
    }
}
