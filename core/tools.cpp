/*
 * Provides text helpers. transliterate maps Cyrillic letters to Latin through a table built once.
 * enumValueName finds value names in the meta-object of the project's enum class. messageToString
 * joins those names and the record's numbers into one line of text.
 */
#include "tools.h"

#include "velmoenums.h"

#include <QHash>
#include <QMetaEnum>

namespace {

const QHash<char16_t, QString> &translitTable()
{
    // Built once; function-local statics are initialised thread-safely.
    static const QHash<char16_t, QString> table = [] {
        struct Pair { char16_t capital; const char *big; char16_t small; const char *little; };
        // Each entry maps both the capital and the small form of one letter.
        static const Pair letters[] = {
            {u'А', "A", u'а', "a"},     {u'Б', "B", u'б', "b"},     {u'В', "V", u'в', "v"},
            {u'Г', "G", u'г', "g"},     {u'Д', "D", u'д', "d"},     {u'Е', "E", u'е', "e"},
            {u'Ё', "YO", u'ё', "yo"},   {u'Ж', "ZH", u'ж', "zh"},   {u'З', "Z", u'з', "z"},
            {u'И', "I", u'и', "i"},     {u'Й', "Y", u'й', "y"},     {u'К', "K", u'к', "k"},
            {u'Л', "L", u'л', "l"},     {u'М', "M", u'м', "m"},     {u'Н', "N", u'н', "n"},
            {u'О', "O", u'о', "o"},     {u'П', "P", u'п', "p"},     {u'Р', "R", u'р', "r"},
            {u'С', "S", u'с', "s"},     {u'Т', "T", u'т', "t"},     {u'У', "U", u'у', "u"},
            {u'Ф', "F", u'ф', "f"},     {u'Х', "H", u'х', "h"},     {u'Ц', "C", u'ц', "c"},
            {u'Ч', "CH", u'ч', "ch"},   {u'Ш', "SH", u'ш', "sh"},   {u'Щ', "SHH", u'щ', "shh"},
            {u'Ъ', "'", u'ъ', "'"},     {u'Ы', "I", u'ы', "i"},     {u'Ь', "'", u'ь', "'"},
            {u'Э', "E", u'э', "e"},     {u'Ю', "JU", u'ю', "ju"},   {u'Я', "JA", u'я', "ja"},
        };
        QHash<char16_t, QString> t;
        for (const Pair &p : letters) {
            t.insert(p.capital, QString::fromLatin1(p.big));
            t.insert(p.small, QString::fromLatin1(p.little));
        }
        t.insert(u'\u00EB', QStringLiteral("yo"));   // ë, typed in place of ё
        return t;
    }();
    return table;
}

} // namespace

QString Tools::transliterate(const QString &text)
{
    const auto &table = translitTable();
    QString result;
    // The reservation is only a lower bound, since some letters turn into two or three characters;
    // for example, "Щи" becomes "SHHi".
    result.reserve(text.size());
    // Goes by UTF-16 units, and any unit missing from the table, including surrogate halves, is
    // copied unchanged.
    for (QChar c : text) {
        const auto it = table.constFind(c.unicode());
        if (it != table.constEnd())
            result += *it;
        else
            result += c;
    }
    return result;
}

QString Tools::enumValueName(const QString &enumName, quint8 value)
{
    const QMetaObject &mo = VelmoEnums::staticMetaObject;
    // The enum is found by its declared name, and an unknown name gives an empty string.
    const int idx = mo.indexOfEnumerator(enumName.toUtf8().constData());
    if (idx < 0)
        return QString();
    // valueToKey gives null for a value without a key, and that becomes an empty string.
    const char *key = mo.enumerator(idx).valueToKey(value);
    return key ? QString::fromLatin1(key) : QString();
}

QString Tools::messageToString(const MessageRecord &m)
{
    // The action decides whether dataOrCommand is named from the command enum or the data-type
    // enum.
    const bool isCommand = m.action == VelmoEnums::CommandMessage;
    const QString type = enumValueName(isCommand ? QStringLiteral("CommandsEnum")
                                                 : QStringLiteral("MessageDataTypes"),
                                       m.dataOrCommand);
    QString parameter = QString::number(m.parameter);
    // For these two commands the parameter is shown as the name of its low 8 bits in the matching
    // enum instead of as a number.
    if (isCommand && m.dataOrCommand == VelmoEnums::ErrorMessage)
        parameter = enumValueName(QStringLiteral("ErrorCodes"), quint8(m.parameter));
    else if (isCommand && m.dataOrCommand == VelmoEnums::KeepOnline)
        parameter = enumValueName(QStringLiteral("SocketStatus"), quint8(m.parameter));
    // An all-ones parameter1 is shown as its four bytes.
    const QString parameter1 = m.parameter1 == 0xFFFFFFFFu ? QStringLiteral("FF FF FF FF")
                                                           : QString::number(m.parameter1);
    // The five strings fill %1 to %5 in one call, and the numeric serials and receiver name fill
    // %6 to %8 in separate calls. An empty name leaves its place blank.
    return QStringLiteral("%1 - %2: parameter: %3, parameter1: %4, sender %5: serial: %6, reciever %7: serial %8")
        .arg(enumValueName(QStringLiteral("ActionTypes"), m.action), type, parameter, parameter1,
             enumValueName(QStringLiteral("DeviceModelId"), m.sender))
        .arg(m.senderSerial)
        .arg(enumValueName(QStringLiteral("DeviceModelId"), m.receiver))
        .arg(m.receiverSerial);
}
