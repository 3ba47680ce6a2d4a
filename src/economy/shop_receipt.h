#pragma once
// Reads of a store receipt, which comes from outside: a receipt that is not what it should
// be reads as empty, never as an error.
#include <string>

// The purchase token of a Google Play receipt: the receipt's "Payload" is JSON text whose
// "json" member is JSON text whose "purchaseToken" is the token. "" when any step is missing
// or of another type.
std::string PurchaseTokenOf(const std::string& receipt);
