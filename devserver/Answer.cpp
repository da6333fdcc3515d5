#include "devserver/Answer.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "devserver/Utf8.h"

namespace devserver {
namespace {

// A text of the answer: bytes that are not UTF-8 (a client's text echoed back) are replaced, so
// that every answer is valid JSON.
rapidjson::Value textValue(std::string_view text, rapidjson::Document::AllocatorType& allocator) {
    if (!isWellFormedUtf8(text)) {
        const std::string valid = toWellFormedUtf8(text);
        return rapidjson::Value(valid.data(), static_cast<rapidjson::SizeType>(valid.size()), allocator);
    }
    return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

std::string compact(const rapidjson::Document& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

JsonObject::JsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator)
    : m_value(&value), m_allocator(&allocator) {}

void JsonObject::set(std::string_view key, rapidjson::Value&& value) {
    const rapidjson::Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    const auto it = m_value->FindMember(name);
    if (it != membersEnd()) {
        it->value = std::move(value);
    } else {
        m_value->AddMember(textValue(key, *m_allocator), std::move(value), *m_allocator);
    }
}

JsonObject& JsonObject::setInt(std::string_view key, std::int64_t value) {
    set(key, rapidjson::Value(value));
    return *this;
}

JsonObject& JsonObject::setBool(std::string_view key, bool value) {
    set(key, rapidjson::Value(value));
    return *this;
}

JsonObject& JsonObject::setText(std::string_view key, std::string_view value) {
    set(key, textValue(value, *m_allocator));
    return *this;
}

JsonObject& JsonObject::setEmptyArray(std::string_view key) {
    set(key, rapidjson::Value(rapidjson::kArrayType));
    return *this;
}

JsonObject& JsonObject::setIntArray(std::string_view key, const std::vector<std::int64_t>& values) {
    rapidjson::Value array(rapidjson::kArrayType);
    for (const std::int64_t v : values) array.PushBack(rapidjson::Value(static_cast<int64_t>(v)), *m_allocator);
    set(key, std::move(array));
    return *this;
}

rapidjson::Value& JsonObject::memberOfType(std::string_view key, rapidjson::Type type) {
    const rapidjson::Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    auto it = m_value->FindMember(name);
    if (it == membersEnd() || it->value.GetType() != type) {
        set(key, rapidjson::Value(type));
        it = m_value->FindMember(name);
    }
    return it->value;
}

JsonObject JsonObject::object(std::string_view key) {
    return JsonObject(memberOfType(key, rapidjson::kObjectType), *m_allocator);
}

// A later append may move the array's elements, so fill the returned object before asking for the
// next one.
JsonObject JsonObject::appendObject(std::string_view key) {
    rapidjson::Value& array = memberOfType(key, rapidjson::kArrayType);
    array.PushBack(rapidjson::Value(rapidjson::kObjectType), *m_allocator);
    // The handle must point at the element inside the array, as the value pushed was a temporary.
    return JsonObject(array[array.Size() - 1], *m_allocator);
}

Answer::Answer(int status) {
    m_document.SetObject();
    rapidjson::Value result(rapidjson::kObjectType);
    result.AddMember("status", status, m_document.GetAllocator());
    m_document.AddMember("result", std::move(result), m_document.GetAllocator());
}

Answer Answer::refusal(std::string_view message) {
    // Status 0 marks a refusal.
    Answer answer(0);
    answer.result().setText("message", message);
    return answer;
}

// The constructor put "result" in place, so the lookup finds it.
JsonObject Answer::result() { return JsonObject(m_document["result"], m_document.GetAllocator()); }

std::string Answer::toJson() const { return compact(m_document); }

std::string arrayAnswer(const std::vector<std::int64_t>& values) {
    rapidjson::Document document;
    document.SetObject();
    rapidjson::Value array(rapidjson::kArrayType);
    for (const std::int64_t v : values) array.PushBack(rapidjson::Value(v), document.GetAllocator());
    document.AddMember("result", std::move(array), document.GetAllocator());
    return compact(document);
}

}  // namespace devserver
