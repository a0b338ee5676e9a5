/*
 * Puts results, errors and notifications into JSON-RPC 2.0 envelopes and turns a finished message
 * into text.
 */
#include "lsp/JsonRpc.h"

namespace rpc {

nlohmann::json Response(const nlohmann::json& id, nlohmann::json result) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

// The id is null when the message gave no usable one.
nlohmann::json ErrorResponse(const nlohmann::json& id, ErrorCode code, std::string_view message) {
    return {{"jsonrpc", "2.0"},
            {"id", id},
            {"error", {{"code", static_cast<int>(code)}, {"message", message}}}};
}

nlohmann::json Notification(std::string_view method, nlohmann::json params) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

std::string Serialize(const nlohmann::json& message) {
    // Indent -1 keeps the message on one line.
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace rpc
