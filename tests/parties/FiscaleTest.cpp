#include "parties/Fiscale.h"

#include <gtest/gtest.h>

using parties::VerificaCodiceFiscale;
using parties::VerificaPartitaIVA;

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
        {"12345670009", false},  // office 000
        {"00000000000", false},  // company number 0
        {"0048841001", false},   // 10 digits
        {"004884100100", false}, // 12 digits
        {"00488 10010", false},
        {"0048841001A", false},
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
        {"RSSMRA80A01H501A", false},  // wrong check letter
        {"RSSMRA80F01H501U", false},  // "F" is no month letter
        {"rssmra80A01H501U", false},  // lower case
        {"RSSMRA80A01H5O1U", false},  // a letter where a digit belongs
        {"RSSMRA80A01H501", false},
        {"RSSMRA80A01H501UX", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(VerificaCodiceFiscale(QString::fromLatin1(text)), valid) << text;
}
