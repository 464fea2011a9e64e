// String ids that code refers to by name.
#pragma once

namespace unbroken {

struct LocaleConst {
    static constexpr const char* AIM_TIME = "ids_aim_time";
};

}  // namespace unbroken
