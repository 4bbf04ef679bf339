#pragma once

#include <QtGlobal>

// The maker's web addresses and contact: the one place they are kept.
namespace makerpages {

// Software made to order.
inline constexpr char CustomSoftwarePage[] = "https://www.example.com/custom-software/";
// The product's own page: how to use it, and its latest version.
inline constexpr char ProductPage[] = "https://www.example.com/mingjing/";
inline constexpr char MakerHomePage[] = "https://www.example.com/";
// The home page of the maker's second site.
inline constexpr char SecondMakerSite[] = "https://soft.example.com/";

// The maker's instant-messaging contact, shown in the About box in the interface language.
inline constexpr char MakerContact[] = QT_TRANSLATE_NOOP("AboutBox", "XMPP：mj@example.com");

} // namespace makerpages
