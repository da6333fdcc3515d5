// Analytics events, sent to the Java side's analytics tools. An event the Java side cannot
// take is dropped; the game goes on.
#pragma once

#include <string>

class UMClickAgent {
public:
    UMClickAgent() = delete;

    // A level started / failed / finished; label is "guan_<level>".
    static void UMstartLevel(const std::string& label);
    static void UMfailLevel(const std::string& label);
    static void UMfinishLevel(const std::string& label);
    // A recharge credited: money in yuan, diamonds bought, the payment source.
    static void UMpay(int money, int diamonds, int source);
    // An event with a label.
    static void onEvent(const std::string& id, const std::string& label);
};
