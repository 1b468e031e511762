#pragma once

#include <filesystem>

namespace layouttest {

/*!
 * A folder of its own under the system's temporary folder, made with a
 * unique name and removed with everything in it when the object goes, so
 * that two runs of the tests at once never share a file.
 */
class ScratchDir
{
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(const char *name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace layouttest
