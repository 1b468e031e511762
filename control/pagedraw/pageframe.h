#pragma once

namespace varo {

class PrintSet;
struct PagePass;
struct PageSpot;
struct PageTarget;

/*!
 * The page frame and its rules. Without margins on every page the frame is
 * one rectangle around the whole page grid, each page drawing the sides that
 * lie on it; with them every page gets a closed frame. A double frame puts
 * its outer line the frame offset outside the inner one. With the title
 * inside the frame the page's content top (spot.ya) is raised to the top of
 * the title band for the steps that follow; the caller takes the title band
 * away beforehand when the title stands outside (TitleBandScope). Table
 * prints tagged "ANY_MSH" or "PROCAL" get no frame.
 */
void DrawPageFrame(const PrintSet &print, PagePass &pass, PageTarget &target, PageSpot &spot);

} // namespace varo
