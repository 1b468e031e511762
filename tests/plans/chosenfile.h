#pragma once

#include "base/filechooser.h"

#include <QString>
#include <utility>

namespace varo {

//! Answers every file dialog with one path.
class ChosenFile : public FileChooser
{
public:
    explicit ChosenFile(QString path) : m_path(std::move(path)) {}

protected:
    QString choose(Mode) override { return m_path; }

private:
    QString m_path;
};

} // namespace varo
