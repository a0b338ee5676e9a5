#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// JSON-RPC 2.0 messages as the protocol uses them.
namespace rpc {

enum ErrorCode : int {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    InternalError = -32603,
    ServerNotInitialized = -32002,
    RequestFailed = -32803,
};

nlohmann::json Response(const nlohmann::json& id, nlohmann::json result);
nlohmann::json ErrorResponse(const nlohmann::json& id, ErrorCode code, std::string_view message);
nlohmann::json Notification(std::string_view method, nlohmann::json params);

// The message as compact UTF-8 JSON. Text that is not valid UTF-8 is replaced rather than
// thrown on: a reply must never fail to be written.
std::string Serialize(const nlohmann::json& message);

} // namespace rpc
