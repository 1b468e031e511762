#pragma once

namespace varo {

class PrintSet;
struct PagePass;
struct PageSpot;
struct PageTarget;

/*!
 * The title text, one line centred in the title band of a page that carries
 * one: over the page itself when margins apply to every page (then with the
 * page number), otherwise over the whole printable width of the page strip,
 * so the pages of the first row each show their part of one title. Nothing
 * reaches past the page's drawable width.
 */
void DrawPageTitle(const PrintSet &print, PagePass &pass, PageTarget &target, const PageSpot &spot);

} // namespace varo
