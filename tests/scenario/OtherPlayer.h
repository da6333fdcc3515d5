// The other player of the two-account scenarios: an account of its own that talks to the local
// server directly with its token, as another device of the game would.
#pragma once

#include <httplib.h>
#include <rapidjson/document.h>

#include <cctype>
#include <cstdint>
#include <string>

class OtherPlayer {
public:
    explicit OtherPlayer(int port) : m_client("127.0.0.1", port) {}
    // Registers and logs in from install 99; false when either is refused.
    bool logIn() {
        post("user/register.lua", "username=alice001&password=secret12&mail=");
        rapidjson::Document login = post("user/user_login.lua", "username=alice001&password=secret12&uuid=" + std::to_string(kUuid));
        if (!login.IsObject() || !login["result"].HasMember("token")) return false;
        m_token = login["result"]["token"].GetString();
        m_id = login["result"]["userData"]["userID"].GetInt64();
        return true;
    }
    // result.status of a request of this account with fields after its userID.
    int ask(const std::string& path, const std::string& fields) {
        const rapidjson::Document d = request(path, fields);
        return d.IsObject() && d["result"].IsObject() && d["result"].HasMember("status") ? d["result"]["status"].GetInt() : -1;
    }
    // The whole answer of a request of this account with fields after its userID.
    rapidjson::Document request(const std::string& path, const std::string& fields) {
        return post(path, "userID=" + std::to_string(m_id) + "&" + fields + "&token=" + m_token);
    }
    // Uploads the JSON of changed values as the game's 30-second upload does; its status.
    int upload(const std::string& json) {
        std::string encoded;
        for (const unsigned char c : json) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            encoded += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string{'%', kHex[c >> 4], kHex[c & 15]};
        }
        return ask("user/updatedata.lua", "uuid=" + std::to_string(kUuid) + "&data=" + encoded);
    }
    std::int64_t id() const { return m_id; }

private:
    static constexpr int kUuid = 99;
    rapidjson::Document post(const std::string& path, const std::string& body) {
        rapidjson::Document d;
        const auto r = m_client.Post(("/zrelease/" + path).c_str(), body, "application/x-www-form-urlencoded");
        if (r) d.Parse(r->body.c_str());
        return d;
    }
    httplib::Client m_client;
    std::string m_token;
    std::int64_t m_id = 0;
};
