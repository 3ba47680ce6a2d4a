#include "economy/shop_receipt.h"

#include <nlohmann/json.hpp>

#include "net/api_reply.h"

namespace {

// The object in the JSON text at `key` of `outer`; null when it is not one.
nlohmann::json InnerObject(const nlohmann::json& outer, const char* key) {
  const nlohmann::json* text = jsonread::Find(outer, key);
  if (!text || !text->is_string()) return nullptr;
  nlohmann::json inner = nlohmann::json::parse(text->get_ref<const std::string&>(), nullptr, false);
  return inner.is_object() ? inner : nlohmann::json();
}

}  // namespace

std::string PurchaseTokenOf(const std::string& receipt) {
  const nlohmann::json outer = nlohmann::json::parse(receipt, nullptr, false);
  if (!outer.is_object()) return "";
  const nlohmann::json payload = InnerObject(outer, "Payload");
  if (!payload.is_object()) return "";
  const nlohmann::json data = InnerObject(payload, "json");
  return jsonread::String(data, "purchaseToken");
}
