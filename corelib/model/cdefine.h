#pragma once

/*! A creatable class without members, offered to the host. */
class CDefine
{
};
