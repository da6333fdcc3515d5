// The web-view widget, stood in for: a node that records the addresses it loads and the page
// settings it is given. A page's script reports an address through the script interface
// scheme; tests play the page and fire that report.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class WebView : public Node {
public:
    using ScriptCallback = std::function<void(WebView* sender, const std::string& url)>;

    // Allocates, initialises and autoreleases a web view.
    static WebView* create();
    std::string getDescription() const override { return "WebView"; }

    // Loads address (recorded).
    void loadURL(const std::string& url);
    // The address loaded last ("" before any), and every address loaded, in order.
    const std::string& getURL() const { return m_url; }
    const std::vector<std::string>& getLoadedURLs() const { return m_loaded; }

    // Whether pages are scaled to fit the view.
    void setScalesPageToFit(bool on) { m_scalesPageToFit = on; }
    bool getScalesPageToFit() const { return m_scalesPageToFit; }
    // The scheme whose addresses the page's script uses to call out (e.g. "http").
    void setJavascriptInterfaceScheme(const std::string& scheme) { m_scheme = scheme; }
    const std::string& getJavascriptInterfaceScheme() const { return m_scheme; }
    // Receives the addresses that the page's script reports.
    void setOnJSCallback(ScriptCallback callback) { m_callback = std::move(callback); }

    // The page's script reports url (game thread). As from the platform's web-view thread, the
    // callback runs at the next frame, and only when url has the interface scheme and the view
    // is still part of a tree.
    void fireScriptCallback(const std::string& url);

private:
    WebView() = default;
    bool hasInterfaceScheme(const std::string& url) const;

    std::string m_url;
    std::vector<std::string> m_loaded;
    bool m_scalesPageToFit = false;
    std::string m_scheme;
    ScriptCallback m_callback;
};

}  // namespace engine
