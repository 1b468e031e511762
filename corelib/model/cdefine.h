#pragma once

namespace varo {

/*! A creatable class without members, offered to the host. */
class CDefine
{
};

} // namespace varo
