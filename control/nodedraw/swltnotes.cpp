#include "nodedraw/drawswlt.h"

#include "base/vbnumbers.h"
#include "device/cpicdraw.h"
#include "device/ctxtdraw.h"
#include "views/cswlt.h"

namespace varo {

void DrawSwltNotes(const CSWLT &view, DrawObject &target, double offsetX, double offsetY, float scale,
                   float fontScale)
{
    if (view.DPICS)
        for (const CPicPtr &pic : *view.DPICS)
            CPicDraw::PicOut(*pic, target, vb::CLng((double(pic->Pleft) - offsetX) * scale),
                             vb::CLng((double(pic->Ptop) - offsetY) * scale), scale);
    if (view.DTXTS)
        for (const CTxtPtr &txt : *view.DTXTS)
            CTxtDraw::TXOut(*txt, target, vb::CLng((double(txt->Mleft) - offsetX) * scale),
                            vb::CLng((double(txt->Mtop) - offsetY) * scale), fontScale);
}

} // namespace varo
