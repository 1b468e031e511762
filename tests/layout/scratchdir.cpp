/*
 * mkdtemp creates the folder and writes its name over the X's in place; the destructor drops
 * removal errors, since throwing there would end the program.
 */
#include "scratchdir.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace layouttest {

ScratchDir::ScratchDir()
{
    std::string name = (std::filesystem::temp_directory_path() / "arroplot_test_XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder under " + name);
    m_path = name;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace layouttest
