#pragma once

// Keys of the player's profile store. Spelled exactly as stored: they are the file format of
// every existing profile, so never rename one.
namespace romp::game::ProfileKeys {

// Profile, nickname and settings.
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kCharacterN = "CharacterN";
inline constexpr const char* kBuyPers = "BuyPers";
inline constexpr const char* kHeroHeadItem = "HeroHeadItem";
inline constexpr const char* kHeroFaceItem = "HeroFaceItem";
inline constexpr const char* kHeroBackItem = "HeroBackItem";
inline constexpr const char* kNick = "nick";
inline constexpr const char* kPlayerNick = "PlayerNick";
inline constexpr const char* kNickname = "Nickname";
inline constexpr const char* kGraphics = "Graphics";
inline constexpr const char* kFPS = "FPS";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kRegion = "Region";
inline constexpr const char* kVozrast = "vozrast";
inline constexpr const char* kAnal = "Anal";

// Counters, bonuses and one-time flags.
inline constexpr const char* kRaziZahodov = "RaziZahodov";
inline constexpr const char* kTimesEnter = "TimesEnter";
inline constexpr const char* kZapuscalChallenge = "zapuscalChallenge";
inline constexpr const char* kFirstGameBonus = "FirstGameBonus";
inline constexpr const char* kBonus = "Bonus";
inline constexpr const char* kDayN = "DayN";
inline constexpr const char* kDayOfMonts = "DayOfMonts";
inline constexpr const char* kBonusReady = "BonusReady";
inline constexpr const char* kFirstNotification = "FirstNotification";
inline constexpr const char* kIslandChest = "islandChest";
inline constexpr const char* kGuideZombie = "GuideZombie";
inline constexpr const char* kGuideClickToSave = "GuideClickToSave";
// The initial key name of a one-time chest (each chest is configured with its own).
inline constexpr const char* kDefaultChestKey = "ooo";
// What a one-time chest's key is stored under: its name after this prefix, so a name chosen
// in a scene can never overwrite one of the keys above ("Coin" would be the wallet).
inline constexpr const char* kChestKeyPrefix = "chest.";

// Progress counters that unlock items.
inline constexpr const char* kScalePosBet = "scalePosBet";
inline constexpr const char* kScalePosParkour = "scalePosParkour";
// The last flag reached on the tower course (the parkour course keeps "scalePosParkour").
inline constexpr const char* kScalePosTower = "scalePosTower";
inline constexpr const char* kScaleParty5Play = "scaleParty5Play";
inline constexpr const char* kScaleParty2Win = "scaleParty2Win";

// Classic single-player games.
inline constexpr const char* kBest = "best";
inline constexpr const char* kBestJ = "bestj";
inline constexpr const char* kBestR = "bestr";
inline constexpr const char* kBestS = "bests";
inline constexpr const char* kBestZ = "bestz";
inline constexpr const char* kBestRek = "bestrek";
inline constexpr const char* kBestGs = "bestgs";
inline constexpr const char* kMaxProc = "maxProc";
inline constexpr const char* kPodiumPos = "podiumpos";
inline constexpr const char* kSoundOn = "SoundOn";

// Defaults that the readers create on first use.
inline constexpr const char* kBuyPersShopDefault = "1000000000000000000000000000";
inline constexpr const char* kBuyPersMenuDefault = "0000000000000000000000000000";
inline constexpr int kSetItemRequiredDefault = 86;

}  // namespace romp::game::ProfileKeys
