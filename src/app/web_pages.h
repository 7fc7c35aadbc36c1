#pragma once
// Addresses of the program's web pages: the home page (also the About box's link), the customer
// support page and the video tutorial page.

namespace app {

inline constexpr const char* kHomePageAddress = "https://orvanta.example.org/";
inline constexpr const char* kSupportPageAddress = "https://orvanta.example.org/support.html";
inline constexpr const char* kVideoPageAddress = "https://orvanta.example.org/tutorial-video.html";

}  // namespace app
