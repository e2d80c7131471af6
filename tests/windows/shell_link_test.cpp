#include "windows/shell_link.h"

#include <gtest/gtest.h>

namespace {

TEST(IsWebAddress, AcceptsOnlyAbsoluteHttpAndHttpsAddressesWithAHost) {
  for (const wchar_t* address :
       {L"http://www.vantellis.example/micro/", L"HTTPS://pay.example/Point/index?x=1#top",
        L"http://user:pass@example.org:8080/", L"http://[2001:db8::1]/",
        L"http://例子.example/路径"}) {
    EXPECT_TRUE(IsWebAddress(address)) << address;
  }
  for (const wchar_t* address :
       {L"", L"file:///C:/Windows/notepad.exe", L"C:\\Windows\\System32\\cmd.exe",
        L"\\\\server\\share\\setup.exe", L"cmd.exe", L"javascript:alert(1)", L"app:c||x",
        L"mailto:a@example.org", L"ftp://example.org/", L"//example.org/", L"http:",
        L"http://", L"https:///path", L"http:example.org", L"http:\\\\example.org",
        L"http://:80/", L"http://user@/", L"http://[/", L" http://example.org/",
        L"http://example.org/ calc.exe", L"http://example.org/\n"}) {
    EXPECT_FALSE(IsWebAddress(address)) << address;
  }
}

TEST(IsWebAddress, RefusesAddressesLongerThanTheShellTakes) {
  const std::wstring prefix = L"http://example.org/";
  EXPECT_TRUE(IsWebAddress(prefix + std::wstring(2083 - prefix.size(), L'a')));
  EXPECT_FALSE(IsWebAddress(prefix + std::wstring(2084 - prefix.size(), L'a')));
}

}  // namespace
