/*
 * Builds the machine name that Fsm puts in its exception messages.
 */
#include "platform/framework/Fsm.h"

namespace platform {

std::string FsmBase::FullName() const
{
    std::string owner = TypeName(OwnerType());
    return name_.empty() ? owner : owner + "." + name_;
}

} // namespace platform
