/*
 * Turns JSON text into a Settings value and holds the one in force. load reads the file and hands
 * its text to parse, which starts from the defaults and lets a Reader per JSON object overwrite
 * the members that are present. The readers share one problem string that keeps the first mistake;
 * the range checks run only while it is empty, and a problem discards the whole result. Neither
 * load nor parse touches the settings in force: the caller passes the result to set.
 */
#include "engine/services/Settings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/JsonText.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

// The longest request time-out a settings file may ask for, in seconds.
constexpr double kMaxHttpTimeout = 86400;
namespace {

// A function-local static is built on first use, so the defaults are there whatever the order of
// static initialisation.
Settings& current() {
    static Settings settings;
    return settings;
}

// Reads members of one JSON object into typed fields, noting the first wrong type.
class Reader {
public:
    // The object and the problem string are held by reference and must outlive the reader. path is
    // the dotted prefix used in messages.
    Reader(const rapidjson::Value& object, std::string path, std::string& problem)
        : m_object(object), m_path(std::move(path)), m_problem(problem) {}

    void text(const char* key, std::string& out) {
        if (const auto* v = member(key, "a string", &rapidjson::Value::IsString)) out.assign(v->GetString(), v->GetStringLength());
    }
    // IsInt is strict: 3.0, or a number that does not fit in 32 bits, is reported as a wrong type.
    void integer(const char* key, int& out) {
        if (const auto* v = member(key, "a whole number", &rapidjson::Value::IsInt)) out = v->GetInt();
    }
    void number(const char* key, double& out) {
        if (const auto* v = member(key, "a number", &rapidjson::Value::IsNumber)) out = v->GetDouble();
    }
    void flag(const char* key, bool& out) {
        if (const auto* v = member(key, "true or false", &rapidjson::Value::IsBool)) out = v->GetBool();
    }
    // Stops at the first value that is not a string. Entries already copied stay in out, but the
    // recorded problem makes parse discard them with the rest.
    void textMap(const char* key, std::map<std::string, std::string>& out) {
        const auto* v = member(key, "an object", &rapidjson::Value::IsObject);
        if (!v) return;
        for (const auto& m : v->GetObject()) {
            if (!m.value.IsString()) {
                fail(std::string(key) + "." + m.name.GetString(), "a string");
                return;
            }
            out[m.name.GetString()] = std::string(m.value.GetString(), m.value.GetStringLength());
        }
    }
    // A reader over the object under key, or null when key is absent or not an object.
    std::optional<Reader> object(const char* key) {
        const auto* v = member(key, "an object", &rapidjson::Value::IsObject);
        if (!v) return std::nullopt;
        // The prefix grows with the nesting, so a bad versionCode is reported as
        // "phone.versionCode".
        return Reader(*v, m_path + key + ".", m_problem);
    }
    // Later mistakes are dropped, so the message names the first one in the order parse reads the
    // members.
    void fail(const std::string& key, const char* kind) {
        if (m_problem.empty()) m_problem = "\"" + m_path + key + "\" must be " + kind;
    }

private:
    // Finds key and tests its type with the given rapidjson predicate. An absent key gives null
    // and no problem, which leaves the default in place; a wrong type, JSON null included, gives
    // null and records one.
    const rapidjson::Value* member(const char* key, const char* kind, bool (rapidjson::Value::*is)() const) {
        const auto it = m_object.FindMember(key);
        if (it == m_object.MemberEnd()) return nullptr;
        if (!(it->value.*is)()) {
            fail(key, kind);
            return nullptr;
        }
        return &it->value;
    }

    const rapidjson::Value& m_object;
    std::string m_path;
    std::string& m_problem;
};

}  // namespace

const Settings& Settings::get() { return current(); }

void Settings::set(Settings settings) { current() = std::move(settings); }

std::optional<Settings> Settings::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse(json, path, error);
}

std::optional<Settings> Settings::parse(const std::string& json, const std::string& name,
                                        std::string& error) {
    rapidjson::Document doc;
    const std::optional<std::string_view> text = jsonText(json);
    if (!text) {
        error = name + ": not valid JSON: the text holds a NUL byte";
        return std::nullopt;
    }
    // The iterative parser keeps its stack on the heap, so deeply nested input cannot exhaust the
    // call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text->data(), text->size());
    if (doc.HasParseError()) {
        std::ostringstream out;
        out << name << ": not valid JSON at byte " << doc.GetErrorOffset() << ": "
            << rapidjson::GetParseError_En(doc.GetParseError());
        error = out.str();
        return std::nullopt;
    }
    if (!doc.IsObject()) {
        error = name + ": the top level must be an object";
        return std::nullopt;
    }
    Settings s;
    std::string problem;
    Reader root(doc, "", problem);
    root.text("server", s.server);
    root.number("httpTimeout", s.httpTimeout);
    root.integer("httpMaxAnswerBytes", s.httpMaxAnswerBytes);
    root.text("downloadAddress", s.downloadAddress);
    if (auto phone = root.object("phone")) {
        phone->text("channelName", s.phone.channelName);
        phone->integer("versionCode", s.phone.versionCode);
        phone->text("versionName", s.phone.versionName);
        phone->text("applicationName", s.phone.applicationName);
        phone->textMap("manifest", s.phone.manifest);
        phone->flag("networkConnected", s.phone.networkConnected);
    }
    if (auto anysdk = root.object("anysdk")) {
        anysdk->text("appKey", s.anysdk.appKey);
        anysdk->text("appSecret", s.anysdk.appSecret);
        anysdk->text("privateKey", s.anysdk.privateKey);
        anysdk->text("loginServer", s.anysdk.loginServer);
    }
    if (auto uc = root.object("uc")) {
        uc->text("apiKey", s.uc.apiKey);
        uc->integer("gameId", s.uc.gameId);
        uc->text("password", s.uc.password);
    }
    // The negated comparison rejects a NaN as well as zero and negative values.
    if (problem.empty() && !(s.httpTimeout > 0)) problem = "\"httpTimeout\" must be above 0";
    // Beyond a day the conversion to milliseconds would overflow long before it meant anything.
    if (problem.empty() && s.httpTimeout > kMaxHttpTimeout) problem = "\"httpTimeout\" must be at most 86400 seconds";
    if (problem.empty() && s.httpMaxAnswerBytes <= 0) problem = "\"httpMaxAnswerBytes\" must be above 0";
    if (!problem.empty()) {
        error = name + ": " + problem;
        return std::nullopt;
    }
    return s;
}

}  // namespace engine
