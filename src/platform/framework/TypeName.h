#pragma once
// Readable class names for logs ("ProcedureMenu", "platform::Scene").
#include <string>
#include <typeinfo>

namespace platform {

std::string TypeName(const std::type_info& type);

} // namespace platform
