/*
 * Fills in the message of a numbered run-time error: a caller's description is kept, and an empty
 * one gives way to the standard text for the number.
 */
#include "vberror.h"

namespace varo {

// The fallback is worked out twice because the base class is built before m_description exists.
VbError::VbError(int number, const QString &description)
    : std::runtime_error(
          (description.isEmpty() ? standardDescription(number) : description).toStdString())
    , m_number(number)
    , m_description(description.isEmpty() ? standardDescription(number) : description)
{
}

QString VbError::standardDescription(int number)
{
    switch (number) {
    case InvalidArgument:
        return QStringLiteral("无效的过程调用或参数");
    case Overflow:
        return QStringLiteral("溢出");
    case OutOfMemory:
        return QStringLiteral("内存不足");
    case DivisionByZero:
        return QStringLiteral("除数为零");
    case SubscriptOutOfRange:
        return QStringLiteral("下标越界");
    case TypeMismatch:
        return QStringLiteral("类型不匹配");
    case ObjectNotSet:
        return QStringLiteral("对象变量或 With 块变量未设置");
    case InvalidUseOfNull:
        return QStringLiteral("无效使用 Null");
    case DuplicateKey:
        return QStringLiteral("此键已经与该集合的一个元素相关联");
    // An unlisted number still gets a text carrying it, so 53 ends in "53".
    default:
        return QStringLiteral("运行时错误 %1").arg(number);
    }
}

} // namespace varo
