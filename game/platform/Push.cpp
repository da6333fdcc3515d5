/*
 * Starts the push plug-in if the SDK has one and prints the code of each report. The listener is
 * set before the start so that no early report is missed.
 */
#include "game/platform/Push.h"

#include <iostream>

#include "game/platform/AggregationSdk.h"

Push* Push::getInstance() {
    static Push instance;
    return &instance;
}

void Push::startPush() {
    AggregationSdk* sdk = AggregationSdk::get();
    if (!sdk->hasPushPlugin()) return;
    sdk->setPushListener([](int code, const std::string&) { onActionResult(code); });
    sdk->startPush();
}

void Push::onActionResult(int code) { std::cout << "Push::onActionResult " << code << std::endl; }
