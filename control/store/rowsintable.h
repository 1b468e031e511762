#pragma once

namespace varo {

/*!
 * Rows of a read's works put into the emptied works table before its
 * calculation, as the file's rows copied (WorkRowsCopy) or as the works
 * were made (WorkRowsWriter): the calculation's save (ReadWorksSink) keeps
 * them and writes only the works that need it over them, or takes them
 * out and adds every work.
 */
class RowsInTable
{
public:
    virtual ~RowsInTable() = default;

    //! Whether the table holds the rows of the \a worksRead works read, to be kept.
    virtual bool keep(int worksRead) = 0;
    //! Takes the rows out, which the caller does not use.
    virtual void discard() = 0;
};

} // namespace varo
