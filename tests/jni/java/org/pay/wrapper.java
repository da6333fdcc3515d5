package org.pay;

// The aggregation SDK's Java side: asks the game to load the plug-ins.
public final class wrapper {
    private wrapper() {}

    public static native void nativeInitPlugins();

    // Asks for the plug-ins from a new thread and waits.
    public static void initFromThread() throws InterruptedException {
        Thread t = new Thread(wrapper::nativeInitPlugins);
        t.start();
        t.join();
    }
}
