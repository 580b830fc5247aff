#include "parties/Fiscale.h"

#include <gtest/gtest.h>

using parties::VerificaCodiceFiscale;
using parties::VerificaPartitaIVA;

// Each refused vector breaks one rule only: with that rule taken out of the
// check it would pass, so a missing rule turns the table red.
TEST(Fiscale, PartitaIVA)
{
    const std::pair<const char*, bool> cases[] = {
        {"00488410010", true},   // public VAT numbers of listed companies
        {"00905811006", true},
        {"00743110157", true},
        {"02313821007", true},
        {"00488410011", false},  // wrong check digit
        {"12345670017", true},
        {"12345671221", false},  // office 122, check digit right
        {"12345679992", true},   // office 999
        {"12345670009", false},  // office 000, check digit right
        {"00000000018", false},  // company number 0, office and check digit right
        {"0048841001", false},   // 10 digits
        {"004884100100", false}, // 12 digits, the first 11 valid
        {" 0488410016", false},  // a blank, the check digit right for it
        {"004884 0017", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(VerificaPartitaIVA(QString::fromLatin1(text)), valid) << text;
}

TEST(Fiscale, CodiceFiscale)
{
    const std::pair<const char*, bool> cases[] = {
        {"RSSMRA80A01H501U", true},
        {"MRTMTT91D08F205J", true},
        {"RSSMRA80A01H501A", false},   // wrong check letter
        {"RSSMRA80F01H501G", false},   // "F" is no month letter; check letter right
        {"RsSMRA80A01H501A", false},   // lower case; check letter right for it
        {"R1SMRA80A01H501D", false},   // a digit where a letter belongs
        {"RSSMRA80A01H5O1I", false},   // a letter where a digit belongs
        {"RSSMRA80A01H501", false},
        {"RSSMRA80A01H501UX", false},  // 17 characters, the first 16 valid
        {"", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(VerificaCodiceFiscale(QString::fromLatin1(text)), valid) << text;
}
