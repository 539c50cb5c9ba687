#include "stock/production.h"

#include "core/numbers/counters.h"
#include "core/dialogs.h"
#include "postings/stock_journal.h"

using namespace Qt::StringLiterals;

namespace zepo::stock {

namespace {

Rows recipeRows(const Database &firm, qint64 number, QString *error)
{
    const Rows rows = firm.rows(u"SELECT kod, ad, birim, oran, fiyat, tutar, skod, belge, miktar FROM uretim "
                                u"WHERE evr = ? ORDER BY kno"_s,
                                {QVariant::fromValue(Money::fromInt(number))});
    if (!rows.ok() && error)
        *error = rows.error;
    return rows;
}

} // namespace

RecipeCard readRecipeCard(const Database &firm, const QString &code)
{
    RecipeCard card;
    const Rows rows
        = firm.rows(u"SELECT stokkodu, stokismi, birimi, \"satis fiyati1\", \"toplam giran mik\", "
                    u"\"toplam giren tut\", \"toplam cikan mik\", \"toplam cikan tut\", \"kalan mik\", "
                    u"\"kalan tut\" FROM stok WHERE stokkodu = ? ORDER BY id LIMIT 1"_s,
                    {code});
    if (!rows.ok()) {
        card.error = rows.error;
        return card;
    }
    if (rows.isEmpty())
        return card;
    const Row &r = rows.first();
    card = {true,
            r.value(0).toString(),
            r.value(1).toString(),
            r.value(2).toString(),
            ToMoney(r.value(3)),
            ToMoney(r.value(4)),
            ToMoney(r.value(5)),
            ToMoney(r.value(6)),
            ToMoney(r.value(7)),
            ToMoney(r.value(8)),
            ToMoney(r.value(9)),
            QString()};
    return card;
}

Recipe LoadRecipe(const Database &firm, const QString &productCode, QString *error)
{
    Recipe recipe;
    recipe.productCode = productCode;
    const Scalar latest = firm.scalar(u"SELECT MAX(evr) FROM uretim WHERE skod = ?"_s, {productCode});
    if (!latest.ok()) {
        if (error)
            *error = latest.error;
        return recipe;
    }
    if (latest.value.isNull())
        return recipe;
    recipe.number = ToMoney(latest.value).wholePart();
    for (const Row &r : recipeRows(firm, recipe.number, error)) {
        RecipeLine line {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                         ToMoney(r.value(3)),   ToMoney(r.value(4)),   ToMoney(r.value(5)),
                         ToMoney(r.value(8))};
        recipe.value += line.value;
        recipe.baseText = r.value(7).toString();
        recipe.lines << line;
    }
    recipe.baseQuantity = ToMoney(recipe.baseText);
    return recipe;
}

qint64 SaveRecipe(const StockSession &session, const QString &productCode, const QString &baseText,
                  const QList<RecipeLine> &gridLines, qint64 replacing, QString *error)
{
    qint64 number = 0;
    const QString failed
        = postAcross(session.shared, session.firm, [&](const Database &counters, const Database &firm) {
              const DrawnNumbers drawn
                  = drawNumbers(counters, {{u"ftkno"_s, 1}, {u"ftdkno"_s, int(gridLines.size()) + 1}});
              if (!drawn.ok())
                  return drawn.error;
              number = drawn.values.value(0);
              const qint64 lineBase = drawn.values.value(1) - gridLines.size() - 1;
              if (replacing != 0) {
                  const ExecResult removed = firm.exec(u"DELETE FROM uretim WHERE evr = ?"_s,
                                                       {QVariant::fromValue(Money::fromInt(replacing))});
                  if (!removed.ok)
                      return removed.error;
              }
              for (qsizetype i = 0; i < gridLines.size(); ++i) {
                  const RecipeLine &l = gridLines[i];
                  if (l.code.trimmed().isEmpty())
                      continue;
                  const ExecResult r
                      = firm.insertRow(u"uretim"_s,
                                       {{u"kod"_s, l.code},
                                        {u"ad"_s, l.name},
                                        {u"birim"_s, l.unit},
                                        {u"oran"_s, QVariant::fromValue(l.ratio)},
                                        {u"fiyat"_s, QVariant::fromValue(l.price)},
                                        {u"tutar"_s, QVariant::fromValue(l.value)},
                                        {u"miktar"_s, QVariant::fromValue(l.amount)},
                                        {u"skod"_s, productCode},
                                        {u"kno"_s, QVariant::fromValue(Money::fromInt(lineBase + i))},
                                        {u"belge"_s, baseText},
                                        {u"evr"_s, QVariant::fromValue(Money::fromInt(number))}});
                  if (!r.ok)
                      return r.error;
              }
              return QString();
          });
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return 0;
    }
    return number;
}

RecipeDeleteOutcome DeleteRecipe(const StockSession &session, qint64 number)
{
    if (session.firmLocked || !session.rightDelete || number == 0)
        return RecipeDeleteOutcome::Nothing;
    if (!askYes(u"BU ÜRETİM KAYDI SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning,
                u"UYARI"_s))
        return RecipeDeleteOutcome::Declined;
    const ExecResult removed = session.firm.exec(u"DELETE FROM uretim WHERE evr = ?"_s,
                                                 {QVariant::fromValue(Money::fromInt(number))});
    if (!removed.ok) {
        say(u"Reçete Silinemedi!\n"_s + removed.error, Icon::Critical, u"Uyarı"_s);
        return RecipeDeleteOutcome::Failed;
    }
    return RecipeDeleteOutcome::Deleted;
}

Money ProposeProductionCost(Money recipeValue, Money quantity, Money labour, Money freight,
                            Money baseQuantity)
{
    const Money total = recipeValue * quantity + labour + freight;
    return baseQuantity > Money() ? total / baseQuantity : total;
}

ProductionResult RunProduction(const StockSession &session, const ProductionRun &run,
                               const std::function<QString()> &beforeMaterials)
{
    ProductionResult out;
    if (session.firmLocked || run.recipeNo == 0 || run.quantity <= Money())
        return out;

    qint64 first = 0;
    const QString failed = postAcross(
        session.shared, session.firm, [&](const Database &counters, const Database &firm) {
            QString error;
            const Rows lines = recipeRows(firm, run.recipeNo, &error);
            if (!error.isEmpty())
                return error;
            if (lines.isEmpty())
                return u"Reçete bulunamadı."_s;
            const QString productCode = lines.first().value(6).toString();
            const Money base = ToMoney(lines.first().value(7));
            Money recipeValue;
            for (const Row &r : lines)
                recipeValue += ToMoney(r.value(5));

            // The block is sized by the rows stored, so every row numbers inside it.
            const DrawnNumbers drawn = drawNumbers(counters, {{u"mhkno"_s, int(lines.size()) + 1}});
            if (!drawn.ok())
                return drawn.error;
            first = drawn.values.value(0) - lines.size();

            const Scalar name = firm.scalar(u"SELECT stokismi FROM stok WHERE stokkodu = ?"_s, {productCode});
            if (!name.ok())
                return name.error;
            const QString voucher = run.voucher.trimmed().isEmpty() ? u"0"_s : run.voucher;
            const QDateTime day = run.date.startOfDay();
            const Money k = base > Money() ? run.quantity / base : Money();

            StockJournal journal(firm, session.amountDecimals);
            StockRow product;
            product.stockCode = productCode;
            product.direction = Direction::In;
            product.quantity = run.quantity;
            product.price = run.cost / run.quantity;
            product.value = run.cost;
            product.date = day;
            product.documentNo = voucher;
            product.description = u"ÜRETİLDİ"_s;
            product.invoiceNo = run.labour.toPlainString();
            product.dispatchNo = run.freight.toPlainString();
            product.depot = u"-"_s;
            product.postingNo = first;
            product.code = StockRowCode::productionProduct(first);
            product.priceText = journal.displayText(recipeValue);
            if (error = journal.post(product); !error.isEmpty())
                return error;
            const ExecResult last = firm.exec(u"UPDATE stok SET \"son alis fiyati\" = ? WHERE stokkodu = ?"_s,
                                              {QVariant::fromValue(recipeValue), productCode});
            if (!last.ok)
                return last.error;
            if (beforeMaterials)
                if (error = beforeMaterials(); !error.isEmpty())
                    return error;

            const QString consumedFor = name.value.toString() + u" ÜRETİMİ İÇİN"_s;
            qint64 i = 0;
            for (const Row &r : lines) {
                StockRow material;
                material.stockCode = r.value(0).toString();
                material.direction = Direction::Out;
                material.quantity = ToMoney(r.value(3)) * k;
                material.price = ToMoney(r.value(4));
                material.value = ToMoney(r.value(5)) * k;
                material.date = day;
                material.documentNo = voucher;
                material.description = consumedFor;
                material.depot = u"-"_s;
                material.postingNo = first + ++i;
                material.code = StockRowCode::productionMaterial(first);
                if (error = journal.post(material); !error.isEmpty())
                    return error;
            }
            return QString();
        });
    if (!failed.isEmpty()) {
        out.outcome = ProductionResult::Outcome::Failed;
        out.error = failed;
        return out;
    }
    out.outcome = ProductionResult::Outcome::Posted;
    out.productPostingNo = first;
    return out;
}

} // namespace zepo::stock
