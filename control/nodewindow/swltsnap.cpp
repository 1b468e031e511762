#include "nodewindow/swltsnap.h"

#include "model/ctasks.h"
#include "nodeedit/swltshown.h"

#include <cstdlib>
#include <vector>

namespace varo {

namespace {

//! The smaller of \a a and \a b takes the larger when they lie less than \a half apart.
void snapPair(int32_t &a, int32_t &b, double half)
{
    if (std::abs(double(a) - double(b)) >= half)
        return;
    if (a < b)
        a = b;
    else
        b = a;
}

} // namespace

void SwltSnap(const CTasks &works, QSize box)
{
    std::vector<CTask *> list;
    list.reserve(size_t(works.Count()));
    for (const CTaskPtr &w : works)
        list.push_back(w.get());
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t k = i + 1; k < list.size(); ++k) {
            if (!SwltShown(*list[k]))
                continue;
            snapPair(list[i]->Cx2, list[k]->Cx2, box.width() / 2.0);
            snapPair(list[i]->Cy2, list[k]->Cy2, box.height() / 2.0);
        }
    }
}

} // namespace varo
