/*
 * Keeps a list of requested addresses and passes script reports to the callback by way of the
 * director's queue.
 */
#include "engine/services/WebView.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"

namespace engine {

WebView* WebView::create() {
    auto* view = new WebView();
    view->init();
    view->autorelease();
    return view;
}

void WebView::loadURL(const std::string& url) {
    m_url = url;
    m_loaded.push_back(url);
}

bool WebView::hasInterfaceScheme(const std::string& url) const {
    return !m_scheme.empty() && url.size() > m_scheme.size() && url.compare(0, m_scheme.size(), m_scheme) == 0 &&
           url[m_scheme.size()] == ':';
}

void WebView::fireScriptCallback(const std::string& url) {
    if (!hasInterfaceScheme(url)) return;
    // The RefPtr keeps the view alive until the posted function runs. Parent and callback are
    // tested then, so removing the view in between drops the report.
    Director::getInstance()->post([self = RefPtr<WebView>(this), url] {
        if (self->getParent() && self->m_callback) {
            const ScriptCallback callback = self->m_callback;  // it may replace itself
            callback(self.get(), url);
        }
    });
}

}  // namespace engine
