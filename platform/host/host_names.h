#pragma once

// The names the game and its Android host use for each other: static methods of the
// host's main activity class, the activity's queries, and the messages the host sends to
// scene objects. Spellings are the host's own (including "showInsertSzie" and
// "onRetrurnBtnStr") and must not be corrected.
namespace platform::host_names {

// The host class every ad call goes to.
inline constexpr const char* MainActivityClass = "com.game.common.VelmoMainActivity";
// The scene object the ad messages are addressed to.
inline constexpr const char* AdManagerObject = "ADManager";

// Static methods of the main activity class.
inline constexpr const char* ShowVideo = "showVideo";                      // ()
inline constexpr const char* ShowInsert = "showInsert";                    // ()
inline constexpr const char* ShowInsertSzie = "showInsertSzie";            // (int)
inline constexpr const char* ShowBanner = "showBanner";                    // ()
inline constexpr const char* HideBanner = "hideBanner";                    // ()
inline constexpr const char* ShowNative = "showNative";                    // (int, int, int)
inline constexpr const char* HideNative = "hideNative";                    // ()
inline constexpr const char* NativeImageBtnClicked = "nativeImageBtnClicked";   // ()
inline constexpr const char* ShowNativeImageSelf = "showNativeImage_self";          // () answered by "onRetrurnBtnStr"
inline constexpr const char* NativeImageBtnClickedSelf = "nativeImageBtnClicked_self";   // ()
inline constexpr const char* FullScreenVideo = "FullScreenVideo";                  // ()
inline constexpr const char* AndroidToast = "androidToast";                // (String)
inline constexpr const char* OnEvent = "onEvent";                          // (String)
inline constexpr const char* Slts = "slts";                                // (int, String)
inline constexpr const char* EnterTamoGameCenter = "enterTamoGameCenter";  // ()
inline constexpr const char* More = "more";                                // ()
inline constexpr const char* Yszc = "yszc";                                // ()
inline constexpr const char* ExitGame = "exitGame";                        // ()

// Int queries on the current activity.
inline constexpr const char* GetGGtype = "getGGtype";              // the ad mode, 0..3
inline constexpr const char* GetLanguageType = "getLanguageType";  // the host's language

// A Java object the debug panel creates for the device's country code.
inline constexpr const char* CountryCodeClass = "com.tool.countrycode.AcquireCountryCode";
inline constexpr const char* GetCountryCode = "getCountryCode";

// Messages to the "ADManager" object.
inline constexpr const char* OnVideoComplete = "onVideoComplete";
inline constexpr const char* OnVideoFailed = "onVideoFailed";
inline constexpr const char* OnVideoClose = "onVideoClose";
inline constexpr const char* OnVideoShow = "onVideoShow";
inline constexpr const char* EnterTamoGameCenterSucccess = "enterTamoGameCenterSucccess";
inline constexpr const char* OnRetrurnBtnStr = "onRetrurnBtnStr";   // the native-ad reply "k,v;k,v"
inline constexpr const char* VelmoExitGame = "velmoExitGame";
inline constexpr const char* Logo = "logo";

// Messages to other game objects (addressed by the object's name).
inline constexpr const char* SetGGType = "setGGType";              // FreeMoneyManager (String)
inline constexpr const char* AddGemsFreeNum = "AddGemsFreeNum";    // FreeMoneyManager (String)
inline constexpr const char* LuckDrawHandler = "luckDrawHandler";  // PlayerInteractionsManager (String)
inline constexpr const char* WeapenOfGGHandler = "weapenOfGGHandler";   // ShopManager ()

} // namespace platform::host_names
