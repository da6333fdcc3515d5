// Building the JSON answers the game reads: {"result":{"status":1, ...payload}} for success,
// {"result":{"status":0,"message":"..."}} for a refusal, and the bare array of the time answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

namespace devserver {

// A handle on one JSON object inside an answer; it stays valid while its Answer lives.
class JsonObject {
public:
    JsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator);

    // Sets a member, replacing an earlier one of the same name.
    JsonObject& setInt(std::string_view key, std::int64_t value);
    JsonObject& setBool(std::string_view key, bool value);
    JsonObject& setText(std::string_view key, std::string_view value);
    JsonObject& setEmptyArray(std::string_view key);
    JsonObject& setIntArray(std::string_view key, const std::vector<std::int64_t>& values);
    // A nested object under key (made empty when new).
    JsonObject object(std::string_view key);
    // A new empty object appended to the array under key (the array made when new).
    JsonObject appendObject(std::string_view key);

private:
    void set(std::string_view key, rapidjson::Value&& value);
    // The member under key, replaced by an empty value of type unless it has that type.
    rapidjson::Value& memberOfType(std::string_view key, rapidjson::Type type);
    // The end of the members as a const iterator: a member iterator compares with it without
    // the reversed-operator ambiguity C++20 finds between two member iterators.
    rapidjson::Value::ConstMemberIterator membersEnd() const { return m_value->MemberEnd(); }

    rapidjson::Value* m_value;
    rapidjson::Document::AllocatorType* m_allocator;
};

class Answer {
public:
    // {"result":{"status":status}}.
    explicit Answer(int status);

    // A success answer; the payload goes into result().
    static Answer success() { return Answer(1); }
    // A refusal with the message the game may show.
    static Answer refusal(std::string_view message);

    // The "result" object.
    JsonObject result();
    // The answer as compact JSON text.
    std::string toJson() const;

private:
    rapidjson::Document m_document;
};

// {"result":[values...]}: the one answer whose result is an array.
std::string arrayAnswer(const std::vector<std::int64_t>& values);

}  // namespace devserver
