/*
 * Builds the demo's invented people, firms, addresses and articles by picking from fixed lists
 * with a seeded Casuale, plus VAT numbers and tax codes with valid check characters. Every pick
 * goes through uno, so the output depends only on the generator's state and the order of the
 * calls. A tax code is assembled from letters of the surname and the first name, the birth year, a
 * month letter, the day (plus 40 for women) and a town's code from the same table the addresses
 * use, then closed by a check letter.
 */
#include "demo/Anagrafiche.h"
#include "demo/Casuale.h"

#include <QStringList>
#include <array>

namespace demo {

namespace {

// Picks one entry uniformly with a draw from 0 to N-1. Each call advances the generator once, so
// reordering the picks changes every later value.
template <typename T, std::size_t N>
const T& uno(const std::array<T, N>& lista, Casuale& caso)
{
    return lista[std::size_t(caso.sotto(int(N)))];
}

const std::array<const char*, 24> kCognomi = {
    "Bellandi", "Corvesi", "Dardanelli", "Ferrucci", "Galvani", "Lorenzetti", "Marchesini", "Nardelli",
    "Orsolini", "Pagliardi", "Quaranta", "Ruggeri", "Santorelli", "Tavernari", "Ubaldini", "Valsecchi",
    "Zanardelli", "Bertoldi", "Castagnoli", "Donnarelli", "Fabbrini", "Grimaldelli", "Mancinelli", "Pierantoni"};
const std::array<const char*, 12> kNomiUomo = {"Marco", "Luca", "Giovanni", "Paolo", "Stefano", "Andrea",
                                                "Matteo", "Davide", "Franco", "Enrico", "Alberto", "Sergio"};
const std::array<const char*, 12> kNomiDonna = {"Giulia", "Chiara", "Francesca", "Sara", "Elena", "Laura",
                                                 "Paola", "Silvia", "Marta", "Anna", "Valeria", "Roberta"};
const std::array<const char*, 12> kAttivita = {"Forniture", "Commerciale", "Distribuzione", "Ricambi", "Tecnologie",
                                                "Servizi", "Elettroforniture", "Ferramenta", "Imballaggi",
                                                "Trasporti", "Arredamenti", "Alimentari"};
const std::array<const char*, 5> kForme = {"S.r.l.", "S.p.A.", "S.n.c.", "S.a.s.", "S.r.l.s."};
const std::array<const char*, 10> kVie = {"Via Roma", "Via Garibaldi", "Corso Italia", "Via Dante", "Via Verdi",
                                          "Viale dei Mille", "Via Mazzini", "Piazza Cavour", "Via Manzoni",
                                          "Via dell'Industria"};
// One town. Its name, postcode and province go into addresses, and catastale supplies the last
// four characters before the tax code's check letter.
struct Comune {
    const char* nome;
    const char* cap;
    const char* provincia;
    const char* catastale;
};
const std::array<Comune, 10> kComuni = {{{"Torino", "10121", "TO", "L219"},
                                         {"Milano", "20121", "MI", "F205"},
                                         {"Bologna", "40121", "BO", "A944"},
                                         {"Firenze", "50122", "FI", "D612"},
                                         {"Roma", "00184", "RM", "H501"},
                                         {"Napoli", "80133", "NA", "F839"},
                                         {"Verona", "37121", "VR", "L781"},
                                         {"Bari", "70121", "BA", "A662"},
                                         {"Genova", "16121", "GE", "D969"},
                                         {"Padova", "35121", "PD", "G224"}}};
const std::array<const char*, 12> kOggetti = {"Vite", "Bullone", "Cavo elettrico", "Lampada", "Interruttore",
                                              "Presa", "Nastro adesivo", "Guanti", "Trapano", "Chiave inglese",
                                              "Pannello", "Raccordo"};
const std::array<const char*, 6> kMisure = {"piccolo", "medio", "grande", "10 mm", "20 mm", "professionale"};

// Only upper-case vowels count; treLettere upper-cases the word before it asks.
bool vocale(QChar c) { return QStringLiteral("AEIOU").contains(c); }

// Three letters of a surname (or a first name, `nome` set) as the tax code
// takes them: consonants first, then vowels, then "X".
QString treLettere(const QString& parola, bool nome)
{
    // Non-letters such as spaces and apostrophes are dropped, and each letter joins the consonants
    // or the vowels in its original order.
    QString consonanti, vocali;
    for (QChar c : parola.toUpper()) {
        if (!c.isLetter())
            continue;
        (vocale(c) ? vocali : consonanti) += c;
    }
    // For a first name with four or more consonants, the first, third and fourth are kept:
    // "Stefano" has STFN, which becomes SFN.
    if (nome && consonanti.size() >= 4)
        consonanti = QString(consonanti[0]) + consonanti[2] + consonanti[3];
    // The "XXX" padding covers short words: "Anna" as a first name gives NN + AA + XXX, cut to
    // NNA.
    return (consonanti + vocali + QStringLiteral("XXX")).left(3);
}

// Expects exactly 15 upper-case letters or digits. A digit and the letter at the same place in the
// alphabet give the same v ('0' and 'A' both give 0). Characters at even indexes go through the
// dispari table and the others add v as is; the sum modulo 26 picks the letter.
QChar carattereControllo(const QString& quindici)
{
    static const int dispari[] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    int somma = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = quindici[i];
        const int v = c.isDigit() ? c.digitValue() : c.unicode() - 'A';
        somma += (i % 2 == 0) ? dispari[v] : v;
    }
    return QChar('A' + somma % 26);
}

}  // namespace

// The first seven digits are progressivo folded into 1000000..9999999, followed by three random
// digits 001..100. Digits at odd indexes are doubled, less 9 when above 9. Example: 101 and a draw
// of 1 give 1000101001, whose sum is 5, so the check digit is 5.
QString partitaIva(int progressivo, Casuale& caso)
{
    QString cifre = QStringLiteral("%1%2").arg(1000000 + progressivo % 9000000, 7, 10, QLatin1Char('0'))
                        .arg(caso.tra(1, 100), 3, 10, QLatin1Char('0'));
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        int d = cifre[i].digitValue();
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        somma += d;
    }
    return cifre + QString::number((10 - somma % 10) % 10);
}

// The draws always come in this order: sex, first name, surname, year, month, day, town. The day
// is 1..28, which exists in every month, and 40 is added for women.
Persona persona(Casuale& caso)
{
    Persona p;
    p.donna = caso.probabile(50);
    p.nome = QString::fromUtf8(p.donna ? uno(kNomiDonna, caso) : uno(kNomiUomo, caso));
    p.cognome = QString::fromUtf8(uno(kCognomi, caso));
    const int anno = caso.tra(1950, 2000), mese = caso.sotto(12), giorno = caso.tra(1, 28) + (p.donna ? 40 : 0);
    // The month index 0..11 picks one of the twelve letters, and the year keeps its last two
    // digits. The day is padded to two digits, so a woman born on the 5th gives 45.
    const QString quindici = treLettere(p.cognome, false) + treLettere(p.nome, true) +
                             QStringLiteral("%1").arg(anno % 100, 2, 10, QLatin1Char('0')) +
                             QStringLiteral("ABCDEHLMPRST")[mese] +
                             QStringLiteral("%1").arg(giorno, 2, 10, QLatin1Char('0')) +
                             QString::fromLatin1(uno(kComuni, caso).catastale);
    p.codiceFiscale = quindici + carattereControllo(quindici);
    return p;
}

// Surname, activity and legal form come from three draws in that order, as in "Ferrucci Ricambi
// S.p.A.".
QString ragioneSociale(Casuale& caso)
{
    return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(uno(kCognomi, caso)), QString::fromUtf8(uno(kAttivita, caso)),
                                          QString::fromUtf8(uno(kForme, caso)));
}

// The town is drawn first, and its postcode and province come with it, so they always agree. The
// street and a house number 1..200 follow.
Indirizzo indirizzo(Casuale& caso)
{
    const Comune& c = uno(kComuni, caso);
    return {QStringLiteral("%1 %2").arg(QString::fromUtf8(uno(kVie, caso))).arg(caso.tra(1, 200)), QString::fromLatin1(c.cap),
            QString::fromUtf8(c.nome), QString::fromLatin1(c.provincia)};
}

// Object and size are drawn independently, as in "Vite 10 mm". There are only 72 pairs, so larger
// article lists repeat descriptions.
QString articolo(Casuale& caso)
{
    return QString::fromUtf8(uno(kOggetti, caso)) + QLatin1Char(' ') + QString::fromUtf8(uno(kMisure, caso));
}

}  // namespace demo
