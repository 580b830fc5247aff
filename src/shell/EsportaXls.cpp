/*
 * Exports a dataset to an .xlsx file with libxlsxwriter. Row 0 holds the bold labels of the
 * visible fields, and each record follows from row 1. One number format is created per visible
 * column and kept in numbers, parallel to fields, so column c always uses fields[c] and
 * numbers[c]. Null values leave their cell empty. The file is only written by workbook_close,
 * which is where write errors show up.
 */
#include "shell/EsportaXls.h"

#include "store/Dataset.h"
#include "store/WorkingContext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

namespace shell {

namespace {

// Milliseconds become a fraction of the seconds: 12:30:05.250 gives 5.25.
lxw_datetime asDatetime(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second()) + t.msec() / 1000.0};
}

// The spreadsheet's own number format for a field's display format.
QByteArray numberFormat(const store::Field& f)
{
    // Integers get "0"; 2 decimals give "#,##0.00"; zero or negative decimals give "#,##0".
    if (f.type() == store::FieldType::Integer)
        return "0";
    const int decimals = std::max(0, f.decimals());
    return decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
}

}  // namespace

QString fileEsportazione(const QString& name)
{
    const QString folder = store::contesto().CartellaOutput;
    // The name is the given name, "_", the current time as yyyyMMdd_HHmmss, and ".xlsx", placed in
    // the output folder, which is created if missing.
    QDir().mkpath(folder);
    return folder + name + QStringLiteral("_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))
           + QStringLiteral(".xlsx");
}

void esportaXls(const store::Dataset& ds, const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    // workbook_new returns null when the file cannot be created, and nothing has been written at
    // that point.
    if (!book)
        throw std::runtime_error("Impossibile creare il file " + path.toStdString());
    // A null name makes the library give the sheet its default name.
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");

    std::vector<const store::Field*> fields;
    std::vector<lxw_format*> numbers;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const store::Field& f = ds.fieldAt(i);
        if (!f.visible())
            continue;
        // Formats belong to the workbook and are freed by workbook_close.
        lxw_format* fmt = workbook_add_format(book);
        format_set_num_format(fmt, numberFormat(f).constData());
        numbers.push_back(fmt);
        // The column is the count of visible fields placed so far, so hidden fields leave no empty
        // columns.
        worksheet_write_string(sheet, 0, lxw_col_t(fields.size()), f.displayLabel().toUtf8().constData(), bold);
        fields.push_back(&f);
    }
    for (int r = 0; r < ds.recordCount(); ++r) {
        // Shifted by one because row 0 holds the header.
        const auto row = lxw_row_t(r + 1);
        for (size_t c = 0; c < fields.size(); ++c) {
            const store::Field& f = *fields[c];
            // c is the visible position, so the value is read by the field's own index in the
            // dataset.
            const store::SqlValue v = ds.valueAt(r, f.index());
            const auto col = lxw_col_t(c);
            if (v.isNull())
                continue;
            switch (f.type()) {
            case store::FieldType::Integer:
            case store::FieldType::Money:
            case store::FieldType::Float: {
                // the file format keeps numbers as binary doubles
                const double number = f.type() == store::FieldType::Integer ? double(v.toInt())
                                      : v.is<double>() ? v.get<double>()
                                                       : double(v.toMoney().units()) / store::Money::kUnit;
                worksheet_write_number(sheet, row, col, number, numbers[c]);
                break;
            }
            case store::FieldType::Date: {
                // Dates are written as midnight of that day with the date-only format.
                lxw_datetime d = asDatetime(QDateTime(v.toDate(), QTime(0, 0)));
                worksheet_write_datetime(sheet, row, col, &d, date);
                break;
            }
            case store::FieldType::DateTime: {
                lxw_datetime d = asDatetime(v.toDateTime());
                worksheet_write_datetime(sheet, row, col, &d, dateTime);
                break;
            }
            default:
                // Other types go in as the text the field's display format produces, with no cell
                // format.
                worksheet_write_string(sheet, row, col, f.format(v, f.displayFormat()).toUtf8().constData(), nullptr);
            }
        }
    }
    // Closing writes the file and frees the workbook and its formats; a failure here means the
    // file was not written.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("Impossibile scrivere il file " + path.toStdString());
}

}  // namespace shell
