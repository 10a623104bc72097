#pragma once

namespace velkin {

// A window that takes a new record starting from an amount handed to it by
// another window (the ledger's entry dialogs hand a savings payment to the
// movement window).
class PresetAmountTarget {
public:
    virtual ~PresetAmountTarget() = default;
    // Offers a new record starting from `amount`, for that one record.
    virtual void offerNewRecord(double amount) = 0;
};

} // namespace velkin
