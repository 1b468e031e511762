#pragma once

#include "views/picturesource.h"

namespace varo {

/*!
 * The picture notes' loader in the running control: Picture's rules (regular
 * files only, a relative path taken in the plan folder, size limits, Windows
 * metafiles played) behind the notes' PictureSource seam, so notes load by
 * the same rule as every other picture.
 */
class VARO_CORE_EXPORT PictureFileSource final : public PictureSource
{
public:
    explicit PictureFileSource(const QString &planFolder);

    Result load(const QString &path) const override;

private:
    QString m_planFolder;
};

} // namespace varo
