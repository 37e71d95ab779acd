/*
 * Gives faults their standard descriptions and turns whatever exception is in flight into an
 * Error, so that a handler can read a number and a description whatever was thrown.
 */
#include "foundation/error.h"

#include <new>

namespace brellin {
namespace {

TextView StandardDescription(Fault fault) {
  switch (fault) {
    case Fault::kInvalidArgument:
      return u"无效的过程调用或参数";
    case Fault::kOverflow:
      return u"溢出";
    case Fault::kOutOfMemory:
      return u"内存不足";
    case Fault::kSubscriptOutOfRange:
      return u"下标越界";
    case Fault::kTypeMismatch:
      return u"类型不匹配";
    case Fault::kObjectNotSet:
      return u"对象未设置";
    case Fault::kInvalidUseOfNull:
      return u"无效使用 Null";
    case Fault::kDuplicateKey:
      return u"关键字重复";
    case Fault::kNoCurrentRow:
      return u"没有当前记录";
    case Fault::kNoSuchColumn:
      return u"记录集中没有该字段";
    case Fault::kInternal:
      break;
  }
  // Reached by kInternal and by a value outside the enumeration.
  return u"内部错误";
}

}  // namespace

Error::Error(int32_t error_number, TextView error_description, TextView error_source)
    : number(error_number), source(error_source), description(error_description) {}

Error::Error(Fault fault, TextView detail) : Error(static_cast<int32_t>(fault), StandardDescription(fault)) {
  if (!detail.empty()) description += Concat(u"：", detail);
}

Error CurrentError() {
  try {
    // Rethrows for the handlers below to sort by type; with no exception in flight this would end
    // the program.
    throw;
  } catch (const Error& error) {
    // Error and std::bad_alloc derive from std::exception, so their handlers must stay ahead of
    // the general one.
    return error;
  } catch (const std::bad_alloc&) {
    return Error(Fault::kOutOfMemory);
  } catch (const std::exception& exception) {
    return Error(Fault::kInternal, FromAscii(exception.what()));
  } catch (...) {
    return Error(Fault::kInternal);
  }
}

}  // namespace brellin
