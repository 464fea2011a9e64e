// The installed way of sharing.
#include "menus/FigureSharePort.h"

namespace unbroken {
namespace {

FigureSharePort* current = nullptr;

}  // namespace

FigureSharePort* FigureSharePort::Current() {
    return current;
}

void FigureSharePort::SetCurrent(FigureSharePort* port) {
    current = port;
}

}  // namespace unbroken
