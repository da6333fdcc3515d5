// The outcome of a request to the game server, as handed to the requester.
#pragma once

enum class NetState : int {
    None = -1,    // no response object
    Failed = 0,   // the request failed (transport error or an HTTP status outside 2xx)
    Success = 1,  // an answer arrived; its body is given
};
