#pragma once

#include "varo_core_export.h"

#include <QString>
#include <stdexcept>

namespace varo {

/*!
 * A numbered run-time error, raised by class-library members to their caller.
 * The numbers are the ones callers test for; the description is what the
 * control shows when it reports the error to the user.
 */
class VARO_CORE_EXPORT VbError : public std::runtime_error
{
public:
    enum Code {
        InvalidArgument = 5,
        Overflow = 6,
        OutOfMemory = 7,
        DivisionByZero = 11,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        ObjectNotSet = 91,
        InvalidUseOfNull = 94,
        DuplicateKey = 457,
    };

    explicit VbError(int number, const QString &description = QString());

    int number() const { return m_number; }
    QString description() const { return m_description; }

    //! The standard description of a run-time error number.
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
};

} // namespace varo
