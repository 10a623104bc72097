#pragma once

namespace velkin {

// A window that new records start from an amount handed to it by another
// window (the ledger's entry dialogs hand a savings payment to the
// movement window).
class PresetAmountTarget {
public:
    virtual ~PresetAmountTarget() = default;
    virtual void setPresetAmount(double amount) = 0;
};

} // namespace velkin
