/*
 * Turns a layer's filter chain into a JSON array, one object per non-deleted filter in chain
 * order, with each parameter value typed by the parameter's declared kind.
 */
#include "persistence/summary/FilterSummary.h"

#include "engine/FilterCollection.h"
#include "engine/Filters.h"

#include <QJsonObject>

namespace larime::persistence {

namespace {

// Values arrive as doubles. Booleans become true for any nonzero value, integers are truncated
// toward zero through qint64, and every other kind stays a double.
QJsonValue parameterJson(const TFilterParameter& Parameter, double Value) {
  switch (Parameter.Kind) {
    case TFilterValueKind::Boolean:
      return Value != 0;
    case TFilterValueKind::Color:
      // As documents write colours: "$" and eight hexadecimal digits, alpha first.
      return QLatin1Char('$') + QStringLiteral("%1").arg(quint32(Value), 8, 16, QLatin1Char('0')).toUpper();
    case TFilterValueKind::Integer:
      return qint64(Value);
    default:
      return Value;
  }
}

}  // namespace

QJsonArray FilterChainSummary(const TGR32_FilterCollection& Chain) {
  QJsonArray filters;
  for (int i = 0; i < Chain.Count(); ++i) {
    const TGR32_CoreFilter* filter = Chain.Item(i);
    // A deleted filter waits only for the history: it is neither painted nor saved.
    if (filter->Deleted()) continue;
    QJsonObject parameters;
    // The parameter at index k describes the value Value(k); names are stored as UTF-16.
    for (size_t k = 0; k < filter->Parameters().size(); ++k)
      parameters.insert(QString::fromUtf16(filter->Parameters()[k].Name),
                        parameterJson(filter->Parameters()[k], filter->Value(int(k))));
    filters.append(QJsonObject{{"class", filter->ClassName()},
                               {"caption", filter->Caption()},
                               {"enabled", filter->Enable()},
                               {"parameters", parameters}});
  }
  return filters;
}

}  // namespace larime::persistence
