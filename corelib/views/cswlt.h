#pragma once

#include "model/ctasks.h"
#include "views/cpics.h"
#include "views/ctxts.h"
#include "views/swltlinkindex.h"
#include "views/zoom.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

/*!
 * The single-code network's view settings: display options, title, zoom and
 * scroll offsets (drawing pixels), the shared work list and the note lists.
 */
class VARO_CORE_EXPORT CSWLT
{
public:
    //! Which times the network boxes show.
    QString Pstyle;
    QString Ttext;
    int32_t OffsetY = 0;
    int32_t OffsetX = 0;
    CTasksPtr mTasks;
    CPicsPtr DPICS;
    CTxtSPtr DTXTS;
    //! The relations between the works drawn, kept between drawings.
    SwltLinkIndex mLinks;

    //! Zoom factor; 1 until set.
    float PFDSX() const { return m_pfdsx; }
    //! Stores \a zoom; anything but a positive number stores 1.
    void setPFDSX(float zoom) { m_pfdsx = usableZoom(zoom); }

private:
    float m_pfdsx = 1;
};

using CSWLTPtr = std::shared_ptr<CSWLT>;

} // namespace varo
