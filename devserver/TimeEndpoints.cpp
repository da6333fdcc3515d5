#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

// Switches of the time answer: review off, channel on, sharing off, the recommended download
// with its first picture.
constexpr std::int64_t kReviewSwitch = 0;
constexpr std::int64_t kChannelSwitch = 1;
constexpr std::int64_t kShareSwitch = 0;
constexpr std::int64_t kDownloadSwitch = 1;

}  // namespace

void addTimeEndpoints(Router& router, const ServerContext& context) {
    router.add("time_60.lua", [&context](const Form&) {
        return arrayAnswer({context.now(), kReviewSwitch, kChannelSwitch, kShareSwitch, kDownloadSwitch});
    });
}

}  // namespace devserver
