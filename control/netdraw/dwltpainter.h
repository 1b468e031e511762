#pragma once

#include "device/gfxtypes.h"
#include "model/cfwork.h"
#include "model/csline.h"
#include "model/cnodes.h"
#include "model/ctask.h"
#include "model/rect.h"
#include "netdraw/drawdwlt.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace varo {

class DrawObject;
class NodeNumberSize;

namespace gfx {
class Surface;
}

/*!
 * The nodes of a drawing by number, found without building a key text, with
 * what the culling reads kept side by side: a long network is passed over
 * without visiting its nodes. Building it marks every node not drawn yet.
 */
class DwltNodeIndex
{
public:
    struct Spot
    {
        float Nx = 0;
        int32_t Ny = 0;
        int32_t n = 0;
        int32_t color = 0;
        uint8_t Stype = 0;
        CNode *node = nullptr;
    };

    explicit DwltNodeIndex(const CNodes &nodes);
    //! The node numbered \a n when it exists and some work or dummy work uses it.
    const Spot *find(int32_t n) const;
    //! The used nodes in the collection's order.
    const std::vector<Spot> &spots() const { return m_spots; }

private:
    std::vector<Spot> m_spots;
    std::vector<int32_t> m_dense;
    QHash<int32_t, int32_t> m_sparse;
};

/*!
 * One drawing of the double-code network (DrawDwlt): the drawing context
 * computed once, then the layers in order. Works go through
 * dwltpainter_works.cpp, the info bar, dummy works, nodes and notes through
 * dwltpainter_layers.cpp.
 */
class DwltPainter
{
public:
    DwltPainter(MoxMeta &meta, CDWLT &view, const DwltPlan &plan, DwltDrawContext &context);
    void draw();

private:
    struct Pens
    {
        gfx::Pen black, blackDotted, red, blue, magenta;
        gfx::Pen critical, normal, freeFloat, criticalThin, criticalDotted, normalDotted;
    };
    struct FrontPoint
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t id = 0;
    };
    //! One work's arrow in device pixels: r is the segment on its row.
    struct Arrow
    {
        RECT r;
        int32_t yS = 0;
        int32_t yE = 0;
        int32_t xEnd = 0;
        int16_t regionType = 0;
        bool catchFF = false;
    };

    // Set-up, clipping and the marks of a printed time region.
    void setUp();
    void setPens();
    void setWorkFont(double size);
    void clipToNetwork();
    void pushClip(const RECT &r);
    void popClips();
    void drawRegionMarks();
    float x(double day) const;
    float y(double row) const;
    int32_t regionLeft() const;
    int32_t regionRight() const;

    // Works and the front line (dwltpainter_works.cpp).
    void startFrontLine();
    void drawWorks();
    bool skipped(const CTask &work) const;
    using Spot = DwltNodeIndex::Spot;
    bool offClip(const CTask &work, const Spot &start, const Spot &end) const;
    void setVisibleDays();
    void setVisibleRows();
    Arrow arrowOf(const CTask &work, const Spot &start, const Spot &end) const;
    void drawWork(CTask &work, Arrow &a, bool startPlain, bool endPlain);
    void drawName(CTask &work, const Arrow &a, bool showName);
    void drawWave(const CTask &work, const Arrow &a);
    void drawStartLeg(CTask &work, const Arrow &a);
    void drawEndLegAndHead(CTask &work, const Arrow &a, bool endPlain);
    void selectWorkPen(const CTask &work);
    gfx::Pen workPen(const CTask &work) const;
    void addFrontPoint(const CTaskPtr &task, const Arrow &a);
    bool frontLinePoint(const CTaskPtr &task);
    void drawFrontLine();

    // The last layers (dwltpainter_layers.cpp).
    void drawInfoBar();
    void drawDummyWorks();
    void drawVerticalDummy(CFwork &f, const RECT &r, const RECT &rr, gfx::Color color, int16_t width);
    void drawHorizontalDummy(CFwork &f, RECT r, const RECT &rr, int32_t yS, int32_t yE, gfx::Color color,
                             int16_t width);
    void drawNodes();
    //! The circle with its number in the size \a numbers gives, none without; a milestone's flag on top of it.
    void drawNode(const CNode &n, const RECT &r, NodeNumberSize *numbers);
    void drawNotes();
    //! Adds a line of kind \a kind (0 work, 2 dummy work, 9 node box) to \a set, numbered from 1.
    static void add(std::vector<CSLine> &set, int32_t x1, int32_t y1, int32_t x2, int32_t y2, gfx::Color color,
                    uint8_t kind, int16_t width);

    MoxMeta &m_meta;
    gfx::Surface &m_s;
    CDWLT &m_view;
    const DwltPlan &m_plan;
    DwltDrawContext &m_context;
    const PrintSet &m_print;
    DrawObject *m_target;
    RECT &m_clip;
    DwltNodeIndex m_nodes;
    int m_clips = 0;
    //! The info bar leaves the target's line style dotted for the node boxes after it.
    bool m_dottedStyle = false;

    double m_start = 0;
    int m_device = 0;
    bool m_region = false;
    float m_sc = 1;
    float m_fsc = 1;
    float m_lwf = 1;
    int32_t m_w = 2;
    int32_t m_mcr = 0;
    int32_t m_legInset = 0;
    int32_t m_legCut = 0;
    float m_arrowRoom = 0;
    int32_t m_th = 0;
    //! The size of the work font last set, points.
    double m_fontSize = 0;
    int32_t m_waveStep = 1;
    int32_t m_waveAmp = 1;
    double m_rowPx = 0;
    int32_t m_hopRadius = 0;
    Pens m_pens;
    std::vector<CSLine> m_horizontal;
    std::vector<CSLine> m_vertical;

    //! Days from the project start beyond which nothing of a work reaches the clip.
    double m_firstDay = 0;
    double m_lastDay = 0;
    //! Rows beyond which nothing of a work or node reaches the clip.
    double m_firstRow = 0;
    double m_lastRow = 0;
    //! The screen's twips per pixel down, read once: y() maps rows as the view does.
    float m_unitY = 15;
    bool m_front = false;
    int32_t m_qx = 0;
    double m_today = 0;
    float m_maxBottom = 0;
    std::vector<FrontPoint> m_points;
    //! Milestones the front line takes as reached, without writing it into them.
    QSet<int32_t> m_reached;
    //! Start nodes of milestones, drawn with the flag.
    QSet<int32_t> m_milestoneNodes;
    //! With a printed time region only the nodes of the drawable works are drawn.
    QSet<int32_t> m_regionNodes;
};

} // namespace varo
