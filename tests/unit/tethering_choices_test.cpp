// The Mobile hotspot's band and security choices, how they are remembered,
// and the row each refusal of the system gets.
#include <gtest/gtest.h>

#include <set>

#include "hotspot/tethering_choices.h"
#include "language/language_table.h"
#include "language/text_rows.h"

using wavenest::TetheringBand;
using wavenest::TetheringFacts;
using wavenest::TetheringSecurity;

namespace {

TetheringFacts Facts(std::optional<TetheringBand> band, std::vector<TetheringBand> bands,
                     std::optional<TetheringSecurity> security, std::vector<TetheringSecurity> securities) {
    TetheringFacts facts;
    facts.band = band;
    facts.bands = std::move(bands);
    facts.security = security;
    facts.securities = std::move(securities);
    return facts;
}

}  // namespace

// Only what the system has the setting for, and only what the adapter
// supports; Auto and WPA2 always where the setting exists.
TEST(TetheringChoices, OfferOnlyWhatTheSystemAndTheAdapterHave) {
    const TetheringFacts windows1909 = Facts({}, {}, {}, {});
    EXPECT_TRUE(wavenest::OfferedBands(windows1909).empty());
    EXPECT_TRUE(wavenest::OfferedSecurities(windows1909).empty());

    const TetheringFacts twoBands = Facts(TetheringBand::automatic,
                                          {TetheringBand::twoPointFourGigahertz, TetheringBand::fiveGigahertz}, {}, {});
    EXPECT_EQ(wavenest::OfferedBands(twoBands),
              (std::vector{TetheringBand::automatic, TetheringBand::twoPointFourGigahertz, TetheringBand::fiveGigahertz}));
    EXPECT_TRUE(wavenest::OfferedSecurities(twoBands).empty());

    // An adapter that answers nothing supported still runs Auto and WPA2.
    const TetheringFacts silent = Facts(TetheringBand::automatic, {}, TetheringSecurity::wpa2, {});
    EXPECT_EQ(wavenest::OfferedBands(silent), std::vector{TetheringBand::automatic});
    EXPECT_EQ(wavenest::OfferedSecurities(silent), std::vector{TetheringSecurity::wpa2});

    const TetheringFacts wpa3 = Facts(TetheringBand::automatic, {TetheringBand::sixGigahertz}, TetheringSecurity::wpa2,
                                      {TetheringSecurity::wpa3, TetheringSecurity::wpa2});
    EXPECT_EQ(wavenest::OfferedBands(wpa3), (std::vector{TetheringBand::automatic, TetheringBand::sixGigahertz}));
    EXPECT_EQ(wavenest::OfferedSecurities(wpa3), (std::vector{TetheringSecurity::wpa2, TetheringSecurity::wpa3}));
}

// The remembered choice while it is offered, else the one in effect, and
// nothing at all where the system has no such setting.
TEST(TetheringChoices, TheRememberedChoiceAppliesOnlyWhileOffered) {
    const TetheringFacts facts = Facts(TetheringBand::twoPointFourGigahertz, {TetheringBand::twoPointFourGigahertz},
                                       TetheringSecurity::wpa3Transition,
                                       {TetheringSecurity::wpa2, TetheringSecurity::wpa3Transition});
    EXPECT_EQ(wavenest::BandToApply(TetheringBand::automatic, facts), TetheringBand::automatic);
    EXPECT_EQ(wavenest::BandToApply(TetheringBand::fiveGigahertz, facts), TetheringBand::twoPointFourGigahertz);
    EXPECT_EQ(wavenest::BandToApply(std::nullopt, facts), TetheringBand::twoPointFourGigahertz);
    EXPECT_EQ(wavenest::SecurityToApply(TetheringSecurity::wpa3, facts), TetheringSecurity::wpa3Transition);
    EXPECT_EQ(wavenest::SecurityToApply(TetheringSecurity::wpa2, facts), TetheringSecurity::wpa2);

    const TetheringFacts none = Facts({}, {}, {}, {});
    EXPECT_EQ(wavenest::BandToApply(TetheringBand::fiveGigahertz, none), std::nullopt);
    EXPECT_EQ(wavenest::SecurityToApply(TetheringSecurity::wpa3, none), std::nullopt);
}

TEST(TetheringChoices, RememberedTextsReadBackAndAnythingElseIsNoChoice) {
    for (const TetheringBand band : wavenest::allTetheringBands)
        EXPECT_EQ(wavenest::RememberedBand(wavenest::RememberedText(band)), band);
    for (const TetheringSecurity security : wavenest::allTetheringSecurities)
        EXPECT_EQ(wavenest::RememberedSecurity(wavenest::RememberedText(security)), security);
    EXPECT_EQ(wavenest::RememberedText(TetheringBand::fiveGigahertz), "fiveGigahertz");
    EXPECT_EQ(wavenest::RememberedText(TetheringSecurity::wpa3Transition), "wpa3TransitionMode");
    // No value (an older version's registry), a number, another case, a damaged value.
    for (const char* text : {"", "2", "FiveGigahertz", "fiveGigahertz ", "wpa4", "\xff"}) {
        EXPECT_EQ(wavenest::RememberedBand(text), std::nullopt) << text;
        EXPECT_EQ(wavenest::RememberedSecurity(text), std::nullopt) << text;
    }
}

// The details and the QR code say what is in effect: a WPA3-only network is
// SAE in the join text, the transition mode stays WPA (WPA2 phones join it).
TEST(TetheringChoices, TheSecurityInEffectNamesTheDetailsAndTheJoinType) {
    const struct {
        std::optional<TetheringSecurity> security;
        const char* authentication;
        const char* joinType;
    } cases[] = {
        {std::nullopt, "WPA2-Personal", "WPA"},
        {TetheringSecurity::wpa2, "WPA2-Personal", "WPA"},
        {TetheringSecurity::wpa3Transition, "WPA2/WPA3-Personal", "WPA"},
        {TetheringSecurity::wpa3, "WPA3-Personal", "SAE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wavenest::AuthenticationText(c.security), c.authentication);
        EXPECT_EQ(wavenest::JoinSecurityType(wavenest::AuthenticationText(c.security)), c.joinType);
    }
    // The hosted network's own text (netsh's, in any language) stays WPA.
    EXPECT_EQ(wavenest::JoinSecurityType("WPA2 - Personnel"), "WPA");
}

// Each status the system names has a row of its own, with text in every
// language; success and "could not ask" have none, a later code reads as unknown.
TEST(TetheringChoices, EveryRefusalHasItsOwnRowInEveryLanguage) {
    std::set<int> rows;
    for (int status = 1; status <= wavenest::lastTetheringStatus; ++status) {
        const auto row = wavenest::TetheringRefusalRow(status);
        ASSERT_TRUE(row) << status;
        rows.insert(*row);
        for (int language = 0; language < wavenest::languageCount; ++language)
            EXPECT_FALSE(wavenest::LanguageText(language, *row).empty()) << language << " " << status;
    }
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(wavenest::lastTetheringStatus));
    EXPECT_EQ(wavenest::TetheringRefusalRow(0), std::nullopt);
    EXPECT_EQ(wavenest::TetheringRefusalRow(wavenest::TetheringOutcome::cannotAsk), std::nullopt);
    EXPECT_EQ(wavenest::TetheringRefusalRow(12), wavenest::rowTetheringUnknown);
    EXPECT_EQ(wavenest::TetheringRefusalRow(static_cast<int>(wavenest::TetheringStatus::bandInterference)),
              wavenest::rowTetheringBandInterference);

    // Each capability's reason has its own advice as well.
    std::set<int> advice;
    for (int row = wavenest::rowMobileHotspotGroupPolicy; row <= wavenest::rowMobileHotspotSystemCapability; ++row) {
        const auto adviceRow = wavenest::ReasonAdviceRow(row);
        ASSERT_TRUE(adviceRow) << row;
        advice.insert(*adviceRow);
        for (int language = 0; language < wavenest::languageCount; ++language)
            EXPECT_FALSE(wavenest::LanguageText(language, *adviceRow).empty()) << language << " " << row;
    }
    EXPECT_EQ(advice.size(), 7u);
    EXPECT_EQ(wavenest::ReasonAdviceRow(wavenest::rowNoHotspotActive), std::nullopt);
}
