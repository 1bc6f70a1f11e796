/*
 * Builds the names under which the loaders and their members stand in XML documents, by joining
 * one namespace string with a local name for each. The constants are inline variables, so the
 * source files that include them share one object per name. The joining runs at start-up and each
 * token reads the namespace string, which therefore has to stay defined ahead of them.
 */
#ifndef OX_CONVERTSYSTEM_OXCONVERTTOKENS_H
#define OX_CONVERTSYSTEM_OXCONVERTTOKENS_H

#include "xml/oxToken.h"

/// Element-name constants of the converter library. The loaders' documents
/// live in the simulation namespace, since simulation documents hold them.
namespace OxConvert {

// The closing # keeps namespace and local name apart, since the tokens append their names
// directly: loadHead becomes the base followed by sm#loadHead.
inline std::string const OxConvertNamespace = OxXml::OxNamespaceBase + "sm#";

// The expander and the loader base's members.
inline OxToken const OxPhysicalSystemExpanderToken = OxConvertNamespace + "physicalSystemExpander";
inline OxToken const OxLoadAsPolygonToken = OxConvertNamespace + "loadAsPolygon";

// Members of the format loaders.
inline OxToken const OxScaleFactorToken = OxConvertNamespace + "scaleFactor";
inline OxToken const OxLoadHeadToken = OxConvertNamespace + "loadHead";
inline OxToken const OxLoadLeftArmToken = OxConvertNamespace + "loadLeftArm";
inline OxToken const OxLoadLeftFingersToken = OxConvertNamespace + "loadLeftFingers";
inline OxToken const OxLoadRightArmToken = OxConvertNamespace + "loadRightArm";
inline OxToken const OxLoadRightFingersToken = OxConvertNamespace + "loadRightFingers";
inline OxToken const OxLoadRightHandOnlyToken = OxConvertNamespace + "loadRightHandOnly";
inline OxToken const OxVecPhysicalExtentConverterToken = OxConvertNamespace + "vecPhysicalExtentConverter";

// Class tokens of the loaders (also their member elements in the all-format loader).
inline OxToken const OxSystemAllLoaderToken = OxConvertNamespace + "systemAllLoader";
inline OxToken const OxSystem3dsLoaderToken = OxConvertNamespace + "system3dsLoader";
inline OxToken const OxSystemAseLoaderToken = OxConvertNamespace + "systemAseLoader";
inline OxToken const OxSystemCfgLoaderToken = OxConvertNamespace + "systemCfgLoader";
inline OxToken const OxSystemPntpLoaderToken = OxConvertNamespace + "systemPntpLoader";
inline OxToken const OxSystemS3dsLoaderToken = OxConvertNamespace + "systemS3dsLoader";
inline OxToken const OxSystemSaseLoaderToken = OxConvertNamespace + "systemSaseLoader";
inline OxToken const OxSystemTecplotLoaderToken = OxConvertNamespace + "systemTecplotLoader";
inline OxToken const OxSystemVecLoaderToken = OxConvertNamespace + "systemVecLoader";
inline OxToken const OxSystemVrml97LoaderToken = OxConvertNamespace + "systemVrml97Loader";
// OxSystemAllLoader holds no member for this name or the three after it; its nine members use the
// names from system3dsLoader to systemVrml97Loader.
inline OxToken const OxSystemDtedLoaderToken = OxConvertNamespace + "systemDtedLoader";
inline OxToken const OxSystemSdtedLoaderToken = OxConvertNamespace + "systemSdtedLoader";
inline OxToken const OxSystemOsgLoaderToken = OxConvertNamespace + "systemOsgLoader";
inline OxToken const OxSystemOsgS3dsLoaderToken = OxConvertNamespace + "SystemOsgS3dsLoader";

}  // namespace OxConvert

#endif
